#pragma once

#include "engine/Menu.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The promotion of the maker's other apps, the same on the title screen and in a level: a panel
// at the top of the visible area with a close cross in its top-left corner (a finger's height:
// the top-right one would lie on the title screen's PLAY), the maker's page at its bottom left
// and the advertised app at its bottom right.
namespace PromoPanel {

using Handler = engine::MenuItemImage::Callback;

// Adds the panel, hidden, to `screen` at z order `z`; its three buttons call the screen's
// handlers. nullptr when a button cannot be made.
engine::Sprite* Add(engine::Node& screen, int z, Handler close, Handler makersPage,
                    Handler advertisedApp);

// What the handlers do on either screen. Closing hides the panel before its sound.
void Close(engine::Node* panel);
void OpenMakersPage();
void OpenAdvertisedApp();

}  // namespace PromoPanel
