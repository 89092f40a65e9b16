#include "engine/Scene.h"

#include "engine/GLView.h"
#include "engine/TextureAtlas.h"

namespace engine {

Scene::Scene() {
    setContentSize(GLView::shared().designSize());
}

Scene::~Scene() = default;

TextureAtlas& Scene::atlas() {
    if (!atlas_) {
        atlas_ = std::make_unique<TextureAtlas>();
        atlas_->packVisible(*this);
    }
    return *atlas_;
}

}  // namespace engine
