#include "engine/Layer.h"

#include "engine/GLView.h"

namespace engine {

Layer::Layer() {
    setContentSize(GLView::shared().designSize());
}

}  // namespace engine
