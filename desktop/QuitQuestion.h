#pragma once

struct SDL_Window;

// Asks the player in a dialog over the window whether to quit the game; true for "Quit".
// Enter quits, Escape keeps playing, so a second press of the back key does not quit by
// surprise. Where no dialog can be shown it answers true, as the back key did before.
bool askToQuit(SDL_Window* window);
