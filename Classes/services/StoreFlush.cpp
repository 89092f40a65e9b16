#include "services/StoreFlush.h"

#include "engine/SettingsStore.h"

void FlushStore() {
    // Success or not, the game goes on with what the store holds; the store has said why.
    static_cast<void>(engine::SettingsStore::instance().flush());
}
