#include "engine/Scene.h"

#include "engine/GLView.h"

namespace engine {

Scene::Scene() {
    setContentSize(GLView::shared().designSize());
}

}  // namespace engine
