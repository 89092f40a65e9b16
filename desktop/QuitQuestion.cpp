/*
 * Shows an SDL message box over the given window, waits for the player's answer and turns the
 * pressed button's id into a yes or no.
 */
#include "QuitQuestion.h"

#include <SDL.h>

#include <iterator>

bool askToQuit(SDL_Window* window) {
    enum Answer { kQuit = 1, kStay = 2 };
    // SDL writes the id of the pressed button into answer.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kStay, "Keep playing"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kQuit, "Quit"},
    };
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION,           window,  "Velmora", "Quit Velmora?",
        static_cast<int>(std::size(buttons)), buttons, nullptr};
    int answer = kQuit;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        return true;
    }
    return answer != kStay;
}
