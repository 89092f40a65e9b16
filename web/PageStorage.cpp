/*
 * Keeps a folder of the in-memory file system in step with IndexedDB, the C++ methods being thin
 * calls into JavaScript. Their shared state is Module.velmoraStorage, which mount() creates, so it
 * must run before ready() and save(). Copies finish later, in the syncfs callbacks, which is why
 * ready() is polled.
 */
#include "PageStorage.h"

#include <emscripten.h>

namespace {

EM_JS(void, mountStorage, (const char* folder), {
    const path = UTF8ToString(folder);
    Module.velmoraStorage = {ready : false, saving : false, again : false, saves : 0, misses : 0};
    const storage = Module.velmoraStorage;
    FS.mkdir(path);
    try {
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        console.warn("velmora: no browser storage (" + error +
                     "); progress lasts as long as the page");
        // Returning here leaves storage.save unset, which turns later saves into no-ops.
        storage.ready = true;
        return;
    }
    FS.syncfs(
        true, function(error) {
            if (error) {
                console.warn("velmora: cannot read the browser storage (" + error + ")");
            }
            // Set after a failed read too, or the game would wait forever.
            storage.ready = true;
        });
    storage.save = function() {
        if (storage.saving) {
            // A flag, not a count: five requests during one copy lead to a single further copy.
            storage.again = true;
            return;
        }
        storage.saving = true;
        FS.syncfs(
            false, function(error) {
                storage.saving = false;
                // A copy reads the folder's files a moment after listing them, so a journal the
                // store removed in between fails it; the next copy finds the folder settled.
                if (!error) {
                    storage.saves += 1;
                    storage.misses = 0;
                } else if (++storage.misses < 3) {
                    // The first two failures in a row each try again; the third warns and starts
                    // the count afresh.
                    storage.again = true;
                } else {
                    storage.misses = 0;
                    console.warn("velmora: cannot write the browser storage (" + error + ")");
                }
                if (storage.again) {
                    storage.again = false;
                    storage.save();
                }
            });
    };
});

EM_JS(int, storageReady, (), { return Module.velmoraStorage.ready ? 1 : 0; });

EM_JS(void, saveStorage, (), {
    if (Module.velmoraStorage.save) {
        Module.velmoraStorage.save();
    }
});

}  // namespace

void PageStorage::mount() {
    mountStorage(kFolder);
}

bool PageStorage::ready() {
    return storageReady() != 0;
}

void PageStorage::save() {
    saveStorage();
}
