#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ScreenRules.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "services/VisibleRect.h"

// Checks the running scene by the screen rules and reports every broken rule as a test
// failure, each line led by `where`.
inline void ExpectRunningScreenFits(const std::string& where, ScreenCheck check = {}) {
    check.root = engine::Director::instance().runningScene();
    ASSERT_NE(check.root, nullptr) << where;
    check.visible = VisibleRect::getVisibleRect();
    for (const std::string& fault : CheckScreen(check)) {
        ADD_FAILURE() << where << ": " << fault;
    }
}
