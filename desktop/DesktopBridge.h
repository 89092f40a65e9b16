#pragma once

// Gives the game's Java-side calls a desktop meaning: "openURL" opens web and mail addresses
// with the desktop's opener and "OpenEmailUs" starts a mail carrying the text. Call once at
// start-up, before the game runs.
void registerDesktopBridgeHandlers();
