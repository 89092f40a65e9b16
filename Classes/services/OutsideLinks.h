#pragma once

// The addresses the game opens outside itself and the game's Facebook application id. Each can
// be replaced at build time: the CMake cache variable named like its macro in OutsideLinks.cpp
// (for example -DVELMORA_STORE_PAGE_LINK=...).

namespace OutsideLinks {

// A short link to the game's store listing (rating, and the recommendation mail).
extern const char* const kStorePage;
// The game's page on Facebook, without a trailing "/".
extern const char* const kFacebookPage;
// The maker's developer page on Google Play.
extern const char* const kDeveloperPage;
extern const char* const kAdvertisedLink;
extern const char* const kFeedDialog;
extern const char* const kFacebookAppId;
extern const char* const kPostPicture;
// Facebook's home, with a trailing "/": where the feed dialog returns.
extern const char* const kFacebookHome;
extern const char* const kStoreHome;

}  // namespace OutsideLinks
