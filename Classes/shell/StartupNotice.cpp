/*
 * Keeps one message in a process-wide string and shows it on a screen that a touch or the back key
 * leaves. The bootstrap reads the string through Pending() to choose its screen, and GoOn()
 * empties it on the way to the introduction.
 */
#include "shell/StartupNotice.h"

#include <utility>

#include "engine/Label.h"
#include "services/SceneHolding.h"
#include "services/ScreenName.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

std::string& PendingText() {
    static std::string text;
    return text;
}

}  // namespace

void StartupNotice::Post(std::string text) {
    PendingText() = std::move(text);
}

const std::string& StartupNotice::Pending() {
    return PendingText();
}

std::unique_ptr<engine::Scene> StartupNotice::scene() {
    return SceneHolding<StartupNotice>();
}

bool StartupNotice::init() {
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    const engine::Vec2 centre = VisibleRect::center();
    const float height = VisibleRect::getVisibleRect().size.height;
    const float u = clsMain::GetPictureScale();
    auto message =
        engine::Label::create(Pending(), clsMain::GetFontName(), clsMain::GetFontScaleValue(100));
    message->setScale(u);
    message->setPosition(centre.x, centre.y + height * 0.08f);
    addChild(std::move(message));
    auto hint = engine::Label::create("Tap to go on.", clsMain::GetFontName(),
                                      clsMain::GetFontScaleValue(80));
    hint->setScale(u);
    hint->setPosition(centre.x, centre.y - height * 0.1f);
    addChild(std::move(hint));
    return true;
}

void StartupNotice::onTouchesBegan(const engine::TouchList&) {
    GoOn();
}

void StartupNotice::onBackKey() {
    GoOn();
}

void StartupNotice::GoOn() {
    // A second touch or key press before this layer is gone must not start another screen change.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // The string outlives this layer; left full, it would bring the notice back at the next
    // bootstrap in this process.
    Post("");
    ShowScreen(ScreenName::Introduction);
}
