#pragma once

#include <string>

// The game's ways out: web addresses, the Facebook feed dialog and the recommendation mail,
// all handed to the app's Java side.
class HandleApp {
public:
    HandleApp() {}
    ~HandleApp() {}

    // Opens the feed dialog with a post carrying the caption.
    static void PostToFacebook(const std::string& caption);
    static void AppPageInFacebook();
    static void MoreAppsInWeb();
    // Only 1 opens the advertised link.
    static void AdClick(int which);
    // Hands the recommendation text to the Java side's mail.
    static void MailUs();
    static void Rateus();
    // Drops every line feed, writes a trace line and opens the address.
    static void OpenBrowser(std::string address);
};
