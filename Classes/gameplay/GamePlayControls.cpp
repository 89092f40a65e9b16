// The pedal and the steering wheel: grabbing, following the finger, easing back, and what they
// ask of the car every frame.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

int Trunc(float v) {
    return static_cast<int>(v);
}

}  // namespace

void GamePlay::onTouchesBegan(const engine::TouchList& touches) {
    if (!isPlaying || !clsMain::GetIsStartedGame() || (watchingDrive && !ghostRunAhead)) {
        return;
    }
    const engine::Rect visible = VisibleRect::getVisibleRect();
    const float half = visible.minX() + visible.size.width / 2;
    for (touchIter = touches.begin(); touchIter != touches.end(); ++touchIter) {
        currentTouch = *touchIter;
        touchPoint = currentTouch->location;
        // The pedal's side is the left half of the visible area, or, with the controls swapped,
        // the same side mirrored.
        const float side = controlsSwapped ? MirroredX(touchPoint.x) : touchPoint.x;
        if (side < half) {
            if (clsMain::IsPointInside(pedal, touchPoint)) {
                pedalHeld = true;
                pedalTouchId = currentTouch->id;
                if (pedalParkHelpActive && !pedalHelpDone) {
                    pedalHelpSprite->setVisible(false);
                    pedalHelpDone = true;
                    parkHelpSprite->setVisible(true);
                }
            }
        } else if (clsMain::IsPointInside(steeringWheel, touchPoint)) {
            steerHeld = true;
            steerTouchId = currentTouch->id;
            if (steerHelpActive && steerHelpSprite->isVisible() && !steerHelpDone) {
                steerHelpSprite->setVisible(false);
                steerHelpDone = true;
            }
        }
    }
    RecordFingers(ScriptEvent::Kind::Down, touches);
}

void GamePlay::onTouchesMoved(const engine::TouchList& touches) {
    if (!isPlaying) {
        return;
    }
    RecordFingers(ScriptEvent::Kind::Move, touches);
    for (touchIter = touches.begin(); touchIter != touches.end(); ++touchIter) {
        currentTouch = *touchIter;
        const bool started = clsMain::GetIsStartedGame();
        if (pedalHeld && started && currentTouch->id == pedalTouchId) {
            HandleAccelerator(currentTouch->location, currentTouch->delta());
        }
        if (steerHeld && started && currentTouch->id == steerTouchId) {
            HandleSteerRotation(currentTouch->location, currentTouch->delta());
        }
    }
}

// A lifted or cancelled finger lets go of its control in every state, paused or not: a release
// missed while the level was halted would leave the pedal pushed when play goes on.
void GamePlay::onTouchesEnded(const engine::TouchList& touches) {
    RecordFingers(ScriptEvent::Kind::Up, touches);
    for (touchIter = touches.begin(); touchIter != touches.end(); ++touchIter) {
        currentTouch = *touchIter;
        if (pedalHeld && currentTouch->id == pedalTouchId) {
            pedalHeld = false;
            pedalTouchId = -1;
        }
        if (steerHeld && currentTouch->id == steerTouchId) {
            steerHeld = false;
        }
    }
}

void GamePlay::onTouchesCancelled(const engine::TouchList& touches) {
    RecordFingers(ScriptEvent::Kind::Cancel, touches);
    pedalHeld = false;
    pedalTouchId = -1;
    steerHeld = false;
}

void GamePlay::HandleAccelerator(engine::Vec2, engine::Vec2 movement) {
    // A movement that is no number would pass both limits below and carry into the car.
    if (std::isnan(movement.y)) {
        return;
    }
    float y = pedal->position().y + movement.y;
    if (y > pedalRestPos.y + pedalHalfTravel) {
        y = pedalRestPos.y + pedalHalfTravel;
    } else if (y < pedalRestPos.y - pedalHalfTravel) {
        y = pedalRestPos.y - pedalHalfTravel;
    }
    pedal->setPosition(pedal->position().x, y);
}

void GamePlay::HandleSteerRotation(engine::Vec2 location, engine::Vec2 movement) {
    const engine::Vec2 c = steeringWheel->position();
    const float a = static_cast<float>(
        std::atan2(static_cast<double>(c.y - location.y), static_cast<double>(c.x - location.x)));
    // The finger's angle around the wheel in (0, 360], growing clockwise.
    float g = static_cast<float>(-static_cast<double>(a) / std::numbers::pi * 180.0);
    if (!(-a > 0.f)) {
        g += 360.f;
    }
    if (movement.x == 0.f && movement.y == 0.f) {
        steerTouchAngle = g;
    }
    if (steerTouchAngle == -1000.f) {
        steerTouchAngle = g;
    }
    const float p = steerTouchAngle;
    if (p > 300.f && g < 60.f) {
        steerAngle += (360.f - p) + g;
    } else if (g > 300.f && p < 60.f) {
        steerAngle -= p + (360.f - g);
    } else if (p < g) {
        steerAngle += g - p;
    } else if (p > g) {
        steerAngle -= p - g;
    }
    if (static_cast<float>(std::abs(Trunc(steerAngle))) > maxSteerAngle) {
        steerAngle = steerAngle < 0.f ? -maxSteerAngle : maxSteerAngle;
    }
    steeringWheel->setRotation(steerRestRotation + steerAngle);
    steerTouchAngle = g;
}

float GamePlay::TweenSpeeed(float current, float target) {
    float v = current + (target - current) * speedTweenFactor;
    if (std::abs(Trunc(v - target)) < 1) {
        v = target;
    }
    return v;
}

float GamePlay::TweenSpeeedSteer(float current, float target) {
    float v = current + (target - current) * steerTweenFactor;
    if (std::abs(Trunc(v - target)) < 1) {
        v = target;
    }
    return v;
}

void GamePlay::RollAccel() {
    pedal->setPosition(pedal->position().x, TweenSpeeed(pedal->position().y, pedalRestPos.y));
    if (std::abs(Trunc(pedal->position().y - pedalRestPos.y)) <= 2) {
        pedal->setPosition(pedalRestPos);
    }
}

void GamePlay::RollSteering() {
    if (steerAngle == 0.f) {
        return;
    }
    steerAngle = TweenSpeeedSteer(steerAngle, 0.f);
    if (std::abs(Trunc(steerAngle)) < 3) {
        steerAngle = 0.f;
        steerTouchAngle = -1000.f;
    }
    steerWheelAngle = Trunc(steerRestRotation + steerAngle);
    steeringWheel->setRotation(static_cast<float>(steerWheelAngle));
}

float GamePlay::CalculatePedalVelocity(float dt) {
    float v = (pedal->position().y - pedalBottomY) / (pedalTopY - pedalBottomY) - pedalRestFraction;
    v = v * 1.5f;
    v = static_cast<float>(static_cast<double>(v) * 6.500000433333362);
    v = v * 1.25f;
    v = static_cast<float>(static_cast<double>(v) * (static_cast<double>(dt) + 1.0));
    v = v / clsMain::GetCurrentScaleHeight();
    v = v * 1.5f;
    pedalVelocity = v;
    return v;
}

void GamePlay::UpdateControls(float dt) {
    if (crashing) {
        SetControls();
        return;
    }
    if (watchingDrive && !ghostRunAhead) {
        WatchedControls();
        return;
    }
    LevelObject& car = levelObjects[carIndex];
    // The car moves only while the crash and parking tests run, which they do from the start of
    // the drive on; an opening run again after a pause holds it still.
    if (!clsMain::GetIsStartedGame()) {
        car.speed = 0.f;
        car.turnRate = 0.f;
        return;
    }
    car.speed = -CalculatePedalVelocity(dt);
    car.turnRate = -car.steerGain * (steerAngle / maxSteerAngle);
}
