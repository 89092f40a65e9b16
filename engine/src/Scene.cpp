#include "engine/Scene.h"

#include "engine/NodeHost.h"
#include "engine/TextureAtlas.h"

namespace engine {

Scene::Scene() {
    setContentSize(liveDesignSize());
}

Scene::~Scene() = default;

TextureAtlas& Scene::atlas() {
    if (!atlas_) {
        atlas_ = std::make_unique<TextureAtlas>();
        // A scene is only drawn while a runtime lives.
        atlas_->packVisible(*this, liveNodeHost()->textures());
    }
    return *atlas_;
}

}  // namespace engine
