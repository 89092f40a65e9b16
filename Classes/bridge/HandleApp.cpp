#include "bridge/HandleApp.h"

#include <iostream>

#include "bridge/NativeBridge.h"
#include "bridge/OutsideLinks.h"
#include "services/clsMain.h"

void HandleApp::PostToFacebook(const std::string& caption) {
    // Nothing is encoded: the Java side receives the address as built.
    std::string address = OutsideLinks::kFeedDialog;
    address += "?app_id=";
    address += OutsideLinks::kFacebookAppId;
    address += "&link=";
    address += OutsideLinks::kFacebookPage;
    address += "/";
    address += "&picture=";
    address += OutsideLinks::kPostPicture;
    address += "&name=Velmora";
    address += "&caption=" + caption;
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
