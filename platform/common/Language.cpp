/*
 * Turns a locale name into a language code by cutting the name down to its leading letters and
 * looking them up in a fixed table. An override of "ja" or "en" comes first, then the environment
 * variables, then English when none is set.
 */
#include "platform/common/Language.h"

#include "engine/Application.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

struct LanguageName {
	const char *code; // ISO 639-1
	int language;
};

const LanguageName kLanguages[] = {
	{ "en", eng::kLanguageEnglish },
	{ "zh", eng::kLanguageChinese },
	{ "fr", eng::kLanguageFrench },
	{ "it", eng::kLanguageItalian },
	{ "de", eng::kLanguageGerman },
	{ "es", eng::kLanguageSpanish },
	{ "nl", eng::kLanguageDutch },
	{ "ru", eng::kLanguageRussian },
	{ "ja", eng::kLanguageJapanese },
	{ "ko", eng::kLanguageKorean },
	{ "pt", eng::kLanguagePortuguese },
};

} // namespace

int LanguageOfLocale( const std::string &locale ) {
	// The language is the letters before any territory, codeset or modifier.
	std::string code;
	for ( const char c : locale ) {
		if ( !std::isalpha( static_cast<unsigned char>( c ) ) ) {
			break;
		}
		code += static_cast<char>( std::tolower( static_cast<unsigned char>( c ) ) );
	}
	// The codeset is already cut off here, so "C.UTF-8" arrives as "c". A name that starts with a
	// non-letter gives an empty code and is English too, while an unlisted code such as "sv" falls
	// through to kLanguageOther.
	if ( code.empty() || code == "c" || code == "posix" ) {
		return eng::kLanguageEnglish;
	}
	for ( const LanguageName &l : kLanguages ) {
		if ( code == l.code ) {
			return l.language;
		}
	}
	return eng::kLanguageOther;
}

int LanguageFromEnvironment() {
	for ( const char *name : { "LC_ALL", "LC_MESSAGES", "LANG" } ) {
		const char *value = std::getenv( name );
		if ( value != nullptr && value[0] != '\0' ) {
			return LanguageOfLocale( value );
		}
	}
	return eng::kLanguageEnglish;
}

int ChooseLanguage( const std::string &override ) {
	if ( override == "ja" ) {
		return eng::kLanguageJapanese;
	}
	if ( override == "en" ) {
		return eng::kLanguageEnglish;
	}
	return LanguageFromEnvironment();
}

} // namespace plat
