#include "HeadlessPlatform.h"

#include <filesystem>

#include "DesignToPixel.h"
#include "engine/GLView.h"

HeadlessPlatform::HeadlessPlatform(std::vector<ScriptEvent> script, std::string screenshotDir)
    : script_(std::move(script)), screenshotDir_(std::move(screenshotDir)) {}

bool HeadlessPlatform::createSurface(engine::Size pixels) {
    return surface_.open(pixels, false);
}

bool HeadlessPlatform::pollEvents(uint64_t frame, HostEvents& events) {
    while (next_ < script_.size() && script_[next_].frame <= frame) {
        deliver(script_[next_], events);
        ++next_;
    }
    return next_ < script_.size();
}

void HeadlessPlatform::deliver(const ScriptEvent& event, HostEvents& events) const {
    const engine::Vec2 pixel = designToPixel(engine::GLView::shared(), event.design);
    switch (event.kind) {
        case ScriptEvent::Kind::Down:
            events.touchDown(event.id, pixel);
            break;
        case ScriptEvent::Kind::Move:
            events.touchMove(event.id, pixel);
            break;
        case ScriptEvent::Kind::Up:
            events.touchUp(event.id, pixel);
            break;
        case ScriptEvent::Kind::Cancel:
            events.touchCancel(event.id, pixel);
            break;
        case ScriptEvent::Kind::Back:
            events.back();
            break;
        case ScriptEvent::Kind::Background:
            events.background();
            break;
        case ScriptEvent::Kind::Foreground:
            events.foreground();
            break;
        case ScriptEvent::Kind::Screenshot: {
            const std::filesystem::path file(event.file);
            events.screenshot(file.is_absolute() || screenshotDir_.empty()
                                  ? file.string()
                                  : (std::filesystem::path(screenshotDir_) / file).string());
            break;
        }
        case ScriptEvent::Kind::ContextLoss:
            events.contextLoss();
            break;
        case ScriptEvent::Kind::Quit:
            events.quit();
            break;
    }
}
