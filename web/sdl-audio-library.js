// SDL's page audio calls these functions of Emscripten's library, which only Emscripten's own
// SDL port pulls in; the page links SDL built from Debian's sources, so it asks for them here.
mergeInto(LibraryManager.library, {
    velmora_sdl_audio_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
    velmora_sdl_audio_needs: function () {},
});
