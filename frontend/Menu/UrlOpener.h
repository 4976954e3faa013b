#pragma once
// The two links of the main menu, opened in the system's browser: the game's store page
// (UrlOpener: the desktop and console store link, or the handheld one) and the maker's page about
// the game (WikiUrlOpener).
//
// - The addresses are settings ("store.desktopConsoleUrl", "store.handheldUrl",
//   "maker.gameInfoUrl"), written into the fields at every Open().
// - Only an https address is opened, as for the web service: anything else is refused, logged once,
//   and nothing starts. The browser is started without a shell.
// - A device that is none of desktop, console and handheld opens no store page.
#include <string>

#include "platform/core/Component.h"

class UrlOpener : public platform::Component {
public:
    std::string microsoftStoreUrl;
    std::string googlePlayUrl;

    void Open();

    static void Reflect(platform::Fields<UrlOpener>& f);
};

class WikiUrlOpener : public platform::Component {
public:
    std::string wikiUrl;

    void Open();

    static void Reflect(platform::Fields<WikiUrlOpener>& f);
};

/// Opens an https address in the browser; anything else is logged once and not opened.
bool OpenSecureLink(const std::string& url, const char* setting);
