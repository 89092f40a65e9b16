/*
 * Gives each outside address and the application id its one definition, taken from a macro. A
 * macro gets its default here only when the build has not defined it, so defaults and replacements
 * reach the game through the same constants. The defaults must stay above the constants, which
 * expand the macros where they stand.
 */
#include "services/OutsideLinks.h"

// Defaults of the right forms; the build may replace any of them.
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
// A replacement must expand to a quoted string, digits or not, because the constant is a pointer
// to characters.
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

// Const objects at namespace scope are normally private to their source file; the extern
// declarations in the header give these the linkage that other files need.
const char* const kStorePage = VELMORA_STORE_PAGE_LINK;
const char* const kFacebookPage = VELMORA_FACEBOOK_PAGE;
const char* const kDeveloperPage = VELMORA_DEVELOPER_PAGE;
const char* const kAdvertisedLink = VELMORA_ADVERTISED_LINK;
const char* const kFeedDialog = VELMORA_FEED_DIALOG;
const char* const kFacebookAppId = VELMORA_FACEBOOK_APP_ID;
const char* const kPostPicture = VELMORA_POST_PICTURE;
const char* const kFacebookHome = VELMORA_FACEBOOK_HOME;
const char* const kStoreHome = VELMORA_STORE_HOME;

}  // namespace OutsideLinks
