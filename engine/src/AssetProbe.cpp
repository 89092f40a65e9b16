#include "engine/AssetProbe.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>
#include <utility>

#include "ImageDecoder.h"

namespace engine {

namespace {

// Reads bytes the game's readers take from a file; SDL's memory reader counts in int.
SDL_RWops* readerOf(std::string_view bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// The mixer the effects and the music are decoded for: the game's own when it is open, or a
// silent one on SDL's dummy driver, opened at the first check and kept for the process, since a
// validator checks many sounds and each opening of a device takes a while.
class MixerForCheck {
public:
    MixerForCheck() {
        if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
            open_ = true;
            return;
        }
        const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        const std::string previous = driver != nullptr ? driver : "";
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error_ = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            Mix_Init(MIX_INIT_OGG);
            open_ = owned_ = true;
        }
        if (previous.empty()) {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        } else {
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, previous.c_str(), SDL_HINT_OVERRIDE);
        }
    }
    ~MixerForCheck() {
        if (owned_) {
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    MixerForCheck(const MixerForCheck&) = delete;
    MixerForCheck& operator=(const MixerForCheck&) = delete;

    bool open() const { return open_; }
    const std::string& error() const { return error_; }

private:
    bool open_ = false;
    bool owned_ = false;
    std::string error_;
};

}  // namespace

std::optional<std::string> imageProblem(std::string_view bytes, bool isPng) {
    std::string error;
    if (decodeImageBytes(bytes, isPng, error)) {
        return std::nullopt;
    }
    return "the image does not decode: " + error;
}

std::optional<PixelPicture> decodedPixels(std::string_view bytes, bool isPng) {
    std::string error;
    std::optional<DecodedImage> image = decodeImageBytes(bytes, isPng, error);
    if (!image) {
        return std::nullopt;
    }
    return PixelPicture{image->width, image->height, std::move(image->rgba)};
}

std::optional<std::string> fontProblem(std::string_view bytes) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return std::string("cannot start the font renderer: ") + TTF_GetError();
    }
    // The smallest and the largest text the screens show, in pixels.
    for (const int pixelSize : {12, 96}) {
        TTF_Font* font = TTF_OpenFontRW(readerOf(bytes), 1, pixelSize);
        if (font == nullptr) {
            return std::string("the font does not open: ") + TTF_GetError();
        }
        SDL_Surface* text = TTF_RenderUTF8_Blended(
            font, "Level 0123456789 Score Time ABCXYZ abcxyz", SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(font);
        if (text == nullptr) {
            return std::string("the font opens but does not render text: ") + TTF_GetError();
        }
        SDL_FreeSurface(text);
    }
    return std::nullopt;
}

std::optional<std::string> soundProblem(std::string_view bytes) {
    static const MixerForCheck mixer;
    if (!mixer.open()) {
        return "cannot open a mixer to decode sounds: " + mixer.error();
    }
    // The game's audio may have closed its own mixer and its decoders since.
    Mix_Init(MIX_INIT_OGG);
    Mix_Chunk* effect = Mix_LoadWAV_RW(readerOf(bytes), 1);
    if (effect == nullptr) {
        return std::string("the sound does not decode: ") + Mix_GetError();
    }
    Mix_FreeChunk(effect);
    Mix_Music* music = Mix_LoadMUS_RW(readerOf(bytes), 1);
    if (music == nullptr) {
        return std::string("the sound does not open as music: ") + Mix_GetError();
    }
    Mix_FreeMusic(music);
    return std::nullopt;
}

}  // namespace engine
