#pragma once

#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/Scene.h"

// A message the host has for the player before the game starts (progress cannot be saved on
// this device, for instance). The bootstrap shows it instead of going straight to the
// introduction; a tap or the back key goes on to the introduction.
class StartupNotice : public engine::Layer {
public:
    // The host names the message before the first frame; empty for none.
    static void Post(std::string text);
    static const std::string& Pending();

    static std::unique_ptr<engine::Scene> scene();
    bool init();
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onBackKey() override;

private:
    void GoOn();
    bool leaving_ = false;
};
