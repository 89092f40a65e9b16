#pragma once

// The page's data folder: a folder of Emscripten's file system kept in the browser's IndexedDB,
// so the store's file outlives the page. Reading it in takes a while, and the game starts once
// it is there.
class PageStorage {
public:
    static constexpr const char* kFolder = "/data";

    // Mounts the folder and starts reading it in from IndexedDB.
    static void mount();
    // True once the folder holds what IndexedDB had (or IndexedDB cannot be had: the game then
    // plays with a folder that lasts as long as the page).
    static bool ready();
    // Copies the folder out to IndexedDB soon: one copy runs at a time and a request during one
    // makes one more after it.
    static void save();
};
