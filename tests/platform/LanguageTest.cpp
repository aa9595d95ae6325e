// The device language from the locale variables, and the --lang override.

#include "platform/common/Language.h"
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets the three locale variables for one case and puts them back after.
class LocaleEnvironment {
public:
	// A null argument leaves that variable unset, while "" sets it to the empty string; the cases
	// need both. All the old values are copied before the first Set, because a pointer from getenv
	// may no longer hold once the environment changes.
	LocaleEnvironment( const char *lcAll, const char *lcMessages, const char *lang ) {
		for ( int i = 0; i < 3; ++i ) {
			const char *old = std::getenv( kNames[i] );
			// Kept apart from the text, since m_old is "" both for an unset variable and for an
			// empty one, and the two must be put back differently.
			m_had[i] = old != nullptr;
			m_old[i] = old != nullptr ? old : "";
		}
		Set( 0, lcAll );
		Set( 1, lcMessages );
		Set( 2, lang );
	}
	~LocaleEnvironment() {
		for ( int i = 0; i < 3; ++i ) {
			Set( i, m_had[i] ? m_old[i].c_str() : nullptr );
		}
	}

private:
	static void Set( int i, const char *value ) {
		if ( value == nullptr ) {
			unsetenv( kNames[i] );
		} else {
			// The 1 lets setenv replace a value that is already there; with 0 a case would run on
			// the tester's own locale.
			setenv( kNames[i], value, 1 );
		}
	}
	// The constructor's arguments, m_had and m_old all follow this order.
	static constexpr const char *kNames[3] = { "LC_ALL", "LC_MESSAGES", "LANG" };
	bool m_had[3];
	std::string m_old[3];
};

} // namespace

TEST( Language, EachLocaleNameGivesItsLanguageAndOnlyJapaneseGivesEight ) {
	struct Case {
		const char *locale;
		int language;
	};
	// Letter case and whatever follows "." or "@" must not matter, but the language part has to
	// match whole: "jav_ID" and "j" are not Japanese.
	const Case cases[] = {
		{ "ja_JP.UTF-8", eng::kLanguageJapanese },
		{ "ja_JP.eucJP", eng::kLanguageJapanese },
		{ "ja", eng::kLanguageJapanese },
		{ "JA_jp", eng::kLanguageJapanese },
		{ "en_US.UTF-8", eng::kLanguageEnglish },
		{ "en_GB@euro", eng::kLanguageEnglish },
		{ "C", eng::kLanguageEnglish },
		{ "C.UTF-8", eng::kLanguageEnglish },
		{ "POSIX", eng::kLanguageEnglish },
		{ "", eng::kLanguageEnglish },
		{ "zh_CN.GB2312", eng::kLanguageChinese },
		{ "fr_FR", eng::kLanguageFrench },
		{ "it_IT", eng::kLanguageItalian },
		{ "de_DE.UTF-8", eng::kLanguageGerman },
		{ "es_ES", eng::kLanguageSpanish },
		{ "nl_NL", eng::kLanguageDutch },
		{ "ru_RU.KOI8-R", eng::kLanguageRussian },
		{ "ko_KR.UTF-8", eng::kLanguageKorean },
		{ "pt_BR", eng::kLanguagePortuguese },
		{ "sv_SE", eng::kLanguageOther },
		{ "jav_ID", eng::kLanguageOther },
		{ "j", eng::kLanguageOther },
	};
	for ( const Case &c : cases ) {
		EXPECT_EQ( plat::LanguageOfLocale( c.locale ), c.language ) << c.locale;
	}
}

TEST( Language, LcAllThenLcMessagesThenLangDecide ) {
	struct Case {
		const char *lcAll, *lcMessages, *lang;
		int language;
	};
	// An empty variable counts as unset: "", "de_DE", "ja_JP" passes over LC_ALL and gives German.
	// A filled one ends the search, even when it only says English.
	const Case cases[] = {
		{ "ja_JP.UTF-8", "en_US", "fr_FR", eng::kLanguageJapanese },
		{ nullptr, "ja_JP.UTF-8", "en_US", eng::kLanguageJapanese },
		{ "", "de_DE", "ja_JP", eng::kLanguageGerman },
		{ "", "", "ja_JP.UTF-8", eng::kLanguageJapanese },
		{ "en_US.UTF-8", nullptr, "ja_JP.UTF-8", eng::kLanguageEnglish },
		{ nullptr, nullptr, nullptr, eng::kLanguageEnglish },
	};
	for ( const Case &c : cases ) {
		LocaleEnvironment env( c.lcAll, c.lcMessages, c.lang );
		EXPECT_EQ( plat::LanguageFromEnvironment(), c.language )
			<< ( c.lcAll ? c.lcAll : "-" ) << " " << ( c.lcMessages ? c.lcMessages : "-" ) << " "
			<< ( c.lang ? c.lang : "-" );
	}
}

TEST( Language, TheLangFlagWinsOverTheEnvironment ) {
	{
		// The inner block puts the variables back before the second environment saves them.
		LocaleEnvironment env( nullptr, nullptr, "en_US.UTF-8" );
		EXPECT_EQ( plat::ChooseLanguage( "ja" ), eng::kLanguageJapanese );
		// An empty flag means no flag, so LANG decides.
		EXPECT_EQ( plat::ChooseLanguage( "" ), eng::kLanguageEnglish );
	}
	LocaleEnvironment env( "ja_JP.UTF-8", nullptr, nullptr );
	EXPECT_EQ( plat::ChooseLanguage( "en" ), eng::kLanguageEnglish );
	EXPECT_EQ( plat::ChooseLanguage( "" ), eng::kLanguageJapanese );
}
