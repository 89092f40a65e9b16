/*
 * Holds one non-owning pointer to the current host and answers scale and size queries with neutral
 * defaults while none is set.
 */
#include "engine/NodeHost.h"

namespace engine {

namespace {
NodeHost* live = nullptr;
}  // namespace

void NodeHost::becomeLive(NodeHost* host) {
    live = host;
}

NodeHost* liveNodeHost() {
    return live;
}

float liveContentScaleFactor() {
    return live ? live->contentScaleFactor() : 1.f;
}

float liveScreenScale() {
    return live ? live->screenScale() : 1.f;
}

Size liveDesignSize() {
    return live ? live->designSize() : Size{};
}

}  // namespace engine
