#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

// A full-screen node that can take touches (as sets, one call per phase) and the back key.
class Layer : public Node {
public:
    Layer();

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setBackKeyEnabled(bool enabled) { backKeyEnabled_ = enabled; }
    bool isBackKeyEnabled() const { return backKeyEnabled_; }

    virtual void onTouchesBegan(const TouchList&) {}
    virtual void onTouchesMoved(const TouchList&) {}
    virtual void onTouchesEnded(const TouchList&) {}
    virtual void onTouchesCancelled(const TouchList&) {}
    virtual void onBackKey() {}

private:
    bool touchEnabled_ = false;
    bool backKeyEnabled_ = false;
};

}  // namespace engine
