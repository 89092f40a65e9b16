#pragma once

// The addresses the game opens outside itself and the game's Facebook application id. Each can
// be replaced at build time (CMake cache variables of the same names).

#ifndef VELMORA_STORE_PAGE_LINK
#define VELMORA_STORE_PAGE_LINK "https://bit.ly/velmora-park"
#endif
#ifndef VELMORA_FACEBOOK_PAGE
#define VELMORA_FACEBOOK_PAGE "https://www.facebook.com/VelmoraGame"
#endif
#ifndef VELMORA_DEVELOPER_PAGE
#define VELMORA_DEVELOPER_PAGE "https://play.google.com/store/apps/developer?id=Velmora+Studio"
#endif
#ifndef VELMORA_ADVERTISED_LINK
#define VELMORA_ADVERTISED_LINK "https://bit.ly/velmora-more"
#endif
#ifndef VELMORA_FEED_DIALOG
#define VELMORA_FEED_DIALOG "https://www.facebook.com/dialog/feed"
#endif
#ifndef VELMORA_FACEBOOK_APP_ID
#define VELMORA_FACEBOOK_APP_ID "381920475566102"
#endif
#ifndef VELMORA_POST_PICTURE
#define VELMORA_POST_PICTURE "https://velmora.example.com/images/icon-512.png"
#endif
#ifndef VELMORA_FACEBOOK_HOME
#define VELMORA_FACEBOOK_HOME "https://www.facebook.com/"
#endif
#ifndef VELMORA_STORE_HOME
#define VELMORA_STORE_HOME "https://play.google.com/store"
#endif

namespace OutsideLinks {

// A short link to the game's store listing (rating, and the recommendation mail).
inline constexpr const char* kStorePage = VELMORA_STORE_PAGE_LINK;
// The game's page on Facebook, without a trailing "/".
inline constexpr const char* kFacebookPage = VELMORA_FACEBOOK_PAGE;
// The maker's developer page on Google Play.
inline constexpr const char* kDeveloperPage = VELMORA_DEVELOPER_PAGE;
inline constexpr const char* kAdvertisedLink = VELMORA_ADVERTISED_LINK;
inline constexpr const char* kFeedDialog = VELMORA_FEED_DIALOG;
inline constexpr const char* kFacebookAppId = VELMORA_FACEBOOK_APP_ID;
inline constexpr const char* kPostPicture = VELMORA_POST_PICTURE;
// Facebook's home, with a trailing "/": where the feed dialog returns.
inline constexpr const char* kFacebookHome = VELMORA_FACEBOOK_HOME;
inline constexpr const char* kStoreHome = VELMORA_STORE_HOME;

}  // namespace OutsideLinks
