/*
 * Gives each new layer the live design size as content size.
 */
#include "engine/Layer.h"

#include "engine/NodeHost.h"

namespace engine {

Layer::Layer() {
    setContentSize(liveDesignSize());
}

}  // namespace engine
