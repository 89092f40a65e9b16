#include "bridge/HandleApp.h"

#include <iostream>

#include "bridge/NativeBridge.h"
#include "bridge/PercentEncode.h"
#include "services/OutsideLinks.h"
#include "services/clsMain.h"

namespace {

// The text's lines joined by one blank, every run of blanks made one, none at either end.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        const char shown = c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
        if (shown == ' ' && (line.empty() || line.back() == ' ')) {
            continue;
        }
        line += shown;
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

}  // namespace

void HandleApp::PostToFacebook(const std::string& caption) {
    // The caption is text inside an address: its lines become one, its blanks single, and
    // every byte that is not a plain letter, digit or mark is encoded, so that no "&" or "#"
    // of a caption can end its field or start another.
    std::string address = OutsideLinks::kFeedDialog;
    address += "?app_id=";
    address += OutsideLinks::kFacebookAppId;
    address += "&link=";
    address += OutsideLinks::kFacebookPage;
    address += "/";
    address += "&picture=";
    address += OutsideLinks::kPostPicture;
    address += "&name=Velmora";
    address += "&caption=" + PercentEncode(OneLine(caption));
    address += "&description=";
    address += "&redirect_uri=";
    address += OutsideLinks::kFacebookHome;
    OpenBrowser(address);
}

void HandleApp::AppPageInFacebook() {
    OpenBrowser(OutsideLinks::kFacebookPage);
}

void HandleApp::MoreAppsInWeb() {
    OpenBrowser(OutsideLinks::kDeveloperPage);
}

void HandleApp::AdClick(int which) {
    if (which == 1) {
        OpenBrowser(OutsideLinks::kAdvertisedLink);
    }
}

void HandleApp::MailUs() {
    const std::string text =
        std::string("Love the game Velmora! Download it now: ") + clsMain::GetAppStoreLinkFree();
    mailUsJNI(text.c_str());
}

void HandleApp::Rateus() {
    OpenBrowser(clsMain::GetAppStoreLinkFree());
}

void HandleApp::OpenBrowser(std::string address) {
    for (size_t at = address.find('\n'); at != std::string::npos; at = address.find('\n', at)) {
        address.erase(at, 1);
    }
    std::cout << address << std::endl;
    openURLJNI(address.c_str());
}
