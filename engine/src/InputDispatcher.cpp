#include "engine/InputDispatcher.h"

#include <algorithm>
#include <mutex>

#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

namespace engine {

void InputDispatcher::queue(Phase phase, int id, Vec2 pixel) {
    const std::lock_guard<std::mutex> hold(queueLock_);
    queued_.push_back({phase, id, pixel});
}

void InputDispatcher::touchBegan(int id, Vec2 pixel) {
    queue(Phase::Began, id, pixel);
}

void InputDispatcher::touchMoved(int id, Vec2 pixel) {
    queue(Phase::Moved, id, pixel);
}

void InputDispatcher::touchEnded(int id, Vec2 pixel) {
    queue(Phase::Ended, id, pixel);
}

void InputDispatcher::touchCancelled(int id, Vec2 pixel) {
    queue(Phase::Cancelled, id, pixel);
}

void InputDispatcher::backKey() {
    queue(Phase::Back, 0, {});
}

void InputDispatcher::clear() {
    {
        const std::lock_guard<std::mutex> hold(queueLock_);
        queued_.clear();
    }
    working_.clear();
    active_.clear();
    claims_.clear();
    layers_.clear();
    menus_.clear();
    touchSet_.clear();
}

void InputDispatcher::forgetMenu(const Menu* menu) {
    // The claim stays, emptied, so the rest of that finger's touch reaches no layer either.
    for (Claim& claim : claims_) {
        if (claim.menu == menu) {
            claim.menu = nullptr;
        }
    }
}

void InputDispatcher::sceneChanged() {
    swallowActive();
}

void InputDispatcher::swallowActive() {
    // A claim without a menu keeps the rest of a finger's touch from every layer: a layer never
    // hears a move or an end whose beginning it did not get.
    for (Claim& claim : claims_) {
        if (claim.menu) {
            if (Touch* touch = findTouch(claim.id)) {
                claim.menu->touchCancelled(*touch);
            }
            claim.menu = nullptr;
        }
    }
    for (const Touch& touch : active_) {
        if (!findClaim(touch.id)) {
            claims_.push_back({touch.id, nullptr});
        }
    }
}

void InputDispatcher::dispatch(Scene* scene, bool blocked) {
    // Events queued by callbacks during this dispatch, or by another thread meanwhile, wait for
    // the next frame. The swap hands the emptied vector back, so queueing allocates only while
    // the queue grows past its largest frame.
    {
        const std::lock_guard<std::mutex> hold(queueLock_);
        working_.swap(queued_);
        queued_.clear();
    }
    for (const Event& event : working_) {
        if (blocked || !scene) {
            // Fingers are still tracked so that ids stay paired, but nothing is delivered.
            if (event.phase == Phase::Began) {
                std::erase_if(active_, [&](const Touch& t) { return t.id == event.id; });
                const Vec2 at = view_.pixelToDesign(event.pixel);
                active_.push_back({event.id, at, at, at});
            }
            swallowActive();
            if (event.phase == Phase::Ended || event.phase == Phase::Cancelled) {
                std::erase_if(active_, [&](const Touch& t) { return t.id == event.id; });
                dropClaim(event.id);
            }
            continue;
        }
        deliver(scene, event);
    }
    working_.clear();
    if (blocked) {
        swallowActive();
    }
}

Touch* InputDispatcher::findTouch(int id) {
    auto it =
        std::find_if(active_.begin(), active_.end(), [id](const Touch& t) { return t.id == id; });
    return it == active_.end() ? nullptr : &*it;
}

InputDispatcher::Claim* InputDispatcher::findClaim(int id) {
    for (Claim& claim : claims_) {
        if (claim.id == id) {
            return &claim;
        }
    }
    return nullptr;
}

void InputDispatcher::dropClaim(int id) {
    std::erase_if(claims_, [id](const Claim& c) { return c.id == id; });
}

void InputDispatcher::collect(Node* node) {
    // Draw order, skipping hidden subtrees: what is not drawn takes no input.
    if (!node->isVisible()) {
        return;
    }
    const auto& children = node->children();
    size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) {
        collect(children[i]);
    }
    if (auto* menu = dynamic_cast<Menu*>(node)) {
        menus_.push_back(menu);
    } else if (auto* layer = dynamic_cast<Layer*>(node)) {
        layers_.push_back(layer);
    }
    for (; i < children.size(); ++i) {
        collect(children[i]);
    }
}

void InputDispatcher::toLayers(Phase phase, const Touch& touch) {
    touchSet_.clear();
    touchSet_.push_back(&touch);
    // Topmost first. A layer a callback removed or hid is skipped (it stays alive until the
    // frame ends, so the pointer is still good).
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        Layer* layer = *it;
        if (!layer->isRunning() || !layer->isTouchEnabled() || !layer->isVisibleInTree()) {
            continue;
        }
        switch (phase) {
            case Phase::Began:
                layer->onTouchesBegan(touchSet_);
                break;
            case Phase::Moved:
                layer->onTouchesMoved(touchSet_);
                break;
            case Phase::Ended:
                layer->onTouchesEnded(touchSet_);
                break;
            case Phase::Cancelled:
                layer->onTouchesCancelled(touchSet_);
                break;
            case Phase::Back:
                break;
        }
    }
}

void InputDispatcher::deliver(Scene* scene, const Event& event) {
    layers_.clear();
    menus_.clear();
    collect(scene);

    if (event.phase == Phase::Back) {
        for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
            if ((*it)->isRunning() && (*it)->isBackKeyEnabled()) {
                (*it)->onBackKey();
            }
        }
        return;
    }

    const Vec2 at = view_.pixelToDesign(event.pixel);

    if (event.phase == Phase::Began) {
        // A finger that lands again under an id still down replaces the old one.
        if (Touch* stale = findTouch(event.id)) {
            if (Claim* claim = findClaim(event.id); claim && claim->menu) {
                claim->menu->touchCancelled(*stale);
            }
            dropClaim(event.id);
            std::erase_if(active_, [&](const Touch& t) { return t.id == event.id; });
        }
        active_.push_back({event.id, at, at, at});
        const Touch& touch = active_.back();
        for (auto it = menus_.rbegin(); it != menus_.rend(); ++it) {
            Menu* menu = *it;
            if (menu->isRunning() && menu->isEnabled() && menu->isVisibleInTree() &&
                menu->touchBegan(touch)) {
                claims_.push_back({event.id, menu});
                return;
            }
        }
        toLayers(Phase::Began, touch);
        return;
    }

    Touch* touch = findTouch(event.id);
    if (!touch) {
        return;
    }
    touch->previousLocation = touch->location;
    touch->location = at;
    Claim* claim = findClaim(event.id);
    if (!claim) {
        if (event.phase == Phase::Moved) {
            toLayers(Phase::Moved, *touch);
            return;
        }
        toLayers(event.phase, *touch);
        std::erase_if(active_, [&](const Touch& t) { return t.id == event.id; });
        return;
    }
    Menu* menu = claim->menu;
    if (menu && !menu->isRunning()) {
        // The menu left the scene while the finger was down.
        menu->touchCancelled(*touch);
        claim->menu = menu = nullptr;
    }
    if (event.phase == Phase::Moved) {
        if (menu) {
            menu->touchMoved(*touch);
        }
        return;
    }
    if (menu) {
        if (event.phase == Phase::Ended) {
            menu->touchEnded(*touch);
        } else {
            menu->touchCancelled(*touch);
        }
    }
    dropClaim(event.id);
    std::erase_if(active_, [&](const Touch& t) { return t.id == event.id; });
}

}  // namespace engine
