#pragma once
// The device language from a locale name: the desktop's locale variables or
// the browser's language.

#include <string>

namespace plat {

// The language code (eng::LanguageCode) of one locale name such as
// "ja_JP.UTF-8", "en_GB" or "C". "C", "POSIX" and an empty name are English.
int LanguageOfLocale( const std::string &locale );

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides,
// as the C library does for messages; none set means English.
int LanguageFromEnvironment();

// `--lang ja|en` wins over the environment; an empty override means none.
int ChooseLanguage( const std::string &override );

} // namespace plat
