#pragma once
// The application object: the platform calls its three life-cycle hooks on
// the game thread. One exists at a time.

namespace eng {

// Device language codes. Japanese is 8; every other language has a code of its own.
enum LanguageCode {
	kLanguageEnglish = 0,
	kLanguageChinese = 1,
	kLanguageFrench = 2,
	kLanguageItalian = 3,
	kLanguageGerman = 4,
	kLanguageSpanish = 5,
	kLanguageDutch = 6,
	kLanguageRussian = 7,
	kLanguageJapanese = 8,
	kLanguageKorean = 9,
	kLanguagePortuguese = 10,
	kLanguageOther = 11,
};

class Application {
public:
	Application();
	virtual ~Application();

	static Application *Get();

	virtual bool ApplicationDidFinishLaunching() = 0;
	virtual void ApplicationDidEnterBackground() = 0;
	virtual void ApplicationWillEnterForeground() = 0;

	int GetCurrentLanguage() const { return s_language; }
	static void SetCurrentLanguage( int code ) { s_language = code; }

private:
	static int s_language;
};

} // namespace eng
