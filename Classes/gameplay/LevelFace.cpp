/*
 * Gives outside code its way into a GamePlay. A face is only a pointer to the level, so copies
 * share one level, const methods still change it, and a face must not outlive it. The control
 * calls set held flags and positions directly, and Step runs the level's update on them. Snapshot
 * and Restore are a pair: the play state, the moving objects, the looks of the nodes, the map
 * offset and the clock that one reads are written back by the other, so a change to one needs its
 * match.
 */
#include "gameplay/LevelFace.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

// The key the level's once-a-second clock is scheduled under.
constexpr const char* kClockKey = "step3";

// Only the car and the lot change as the level plays; every other object stands at its map
// place plus the map offset, so a snapshot leaves them out and puts them back there, which
// keeps the many objects of a large level out of every snapshot the solver's search holds.
bool Moves(const LevelObject& object) {
    return object.isUserCar || object.isParkingLot;
}

}  // namespace

std::optional<LevelFace> LevelFace::Running() {
    GamePlay* level = GamePlay::Current();
    if (level == nullptr) {
        return std::nullopt;
    }
    return LevelFace(*level);
}

// Searches only the scene's direct children and takes the first level among them; one nested
// deeper is not found.
std::optional<LevelFace> LevelFace::InScene(const engine::Scene& scene) {
    for (engine::Node* child : scene.children()) {
        if (auto* level = dynamic_cast<GamePlay*>(child)) {
            return LevelFace(*level);
        }
    }
    return std::nullopt;
}

std::unique_ptr<engine::Scene> LevelFace::Scene() {
    return GamePlay::scene();
}

std::string LevelFace::FilePath(int world, int level) {
    return GamePlay::LevelFilePath(world, level);
}

int LevelFace::ParSeconds(int world, int level) {
    return GamePlay::ParSeconds(world, level);
}

bool LevelFace::RefitIfLevel(engine::Node& node) {
    auto* level = dynamic_cast<GamePlay*>(&node);
    if (level == nullptr) {
        return false;
    }
    level->Refit();
    return true;
}

LevelView LevelFace::view() const {
    return LevelView(*level_);
}

int LevelFace::objectCount() const {
    return static_cast<int>(level_->levelObjects.size());
}

DrivingInput& LevelFace::keys() const {
    return level_->drivingInput;
}

void LevelFace::HoldPedal(float share) const {
    GamePlay& l = *level_;
    if (l.pedal == nullptr) {
        return;
    }
    // A share past full travel counts as full: with a half travel of 40, a share of 0.5 adds 20 to
    // the pedal's rest y, and 1.5 adds 40.
    share = std::clamp(share, -1.f, 1.f);
    l.pedalHeld = true;
    l.pedal->setPosition(l.pedalRestPos.x, l.pedalRestPos.y + share * l.pedalHalfTravel);
}

void LevelFace::HoldWheel(float degrees) const {
    GamePlay& l = *level_;
    if (l.steeringWheel == nullptr) {
        return;
    }
    l.steerHeld = true;
    // steerAngle is kept relative to straight ahead, and the rest rotation is added only for the
    // picture: with a lock of 90 and a rest rotation of 10, asking for 120 stores 90 and shows
    // 100.
    l.steerAngle = std::clamp(degrees, -l.maxSteerAngle, l.maxSteerAngle);
    l.steeringWheel->setRotation(l.steerRestRotation + l.steerAngle);
}

void LevelFace::ReleaseControls() const {
    // Only the holds are cleared; the pedal's place and steerAngle stay as they are at this
    // moment.
    level_->pedalHeld = false;
    level_->pedalTouchId = -1;
    level_->steerHeld = false;
}

void LevelFace::Touch(TouchPhase phase, const engine::TouchList& touches) const {
    switch (phase) {
        case TouchPhase::Began:
            level_->onTouchesBegan(touches);
            break;
        case TouchPhase::Moved:
            level_->onTouchesMoved(touches);
            break;
        case TouchPhase::Ended:
            level_->onTouchesEnded(touches);
            break;
        case TouchPhase::Cancelled:
            level_->onTouchesCancelled(touches);
            break;
    }
}

std::string LevelFace::OfferButton() const {
    // The panels are tested in the same order as in CloseOffer, so the button named here belongs
    // to the panel that one closes; change both together.
    if (level_->rateUsPanel != nullptr && level_->rateUsPanel->isVisible()) {
        return "notNowBtn.png";
    }
    if (level_->promoPanel != nullptr && level_->promoPanel->isVisible()) {
        return "close_icon.png";
    }
    return {};
}

void LevelFace::CloseOffer() const {
    if (level_->rateUsPanel != nullptr && level_->rateUsPanel->isVisible()) {
        level_->RateUsNotNow(nullptr);
    } else if (level_->promoPanel != nullptr && level_->promoPanel->isVisible()) {
        level_->CloseAd(nullptr);
    }
}

void LevelFace::Step(float dt) const {
    level_->updateGame(dt);
}

LevelSnapshot LevelFace::Snapshot() const {
    const GamePlay& l = *level_;
    LevelSnapshot s;
    s.level_ = &l;
    s.screenBuild_ = l.screenBuilds;
    s.state_ = static_cast<const LevelPlayState&>(l);
    std::vector<const engine::Node*> placed;
    placed.reserve(l.levelObjects.size());
    for (const LevelObject& o : l.levelObjects) {
        if (Moves(o)) {
            s.objects_.push_back(
                {o.mapPos, o.speed, o.steerGain, o.turnRate, o.stepX, o.stepY, o.blinkTimer});
        } else if (o.basic.sprite != nullptr) {
            placed.push_back(o.basic.sprite);
        }
    }
    // TakeLooks runs a binary search on this list, so it must be sorted by the same std::less,
    // which orders unrelated pointers where a bare < need not.
    std::sort(placed.begin(), placed.end(), std::less<>());
    if (l.carIndex >= 0) {
        const LevelObject& car = l.levelObjects[static_cast<size_t>(l.carIndex)];
        s.carPolygon_ = car.polygon;
        if (const engine::Sprite* sprite = car.basic.sprite) {
            s.carFrame_ = {engine::TextureRef(sprite->texture()), sprite->textureRect()};
        }
    }
    s.TakeLooks(l, placed);
    s.mapX_ = clsMain::GetMapX();
    s.mapY_ = clsMain::GetMapY();
    s.started_ = clsMain::GetIsStartedGame();
    // The clock's part-elapsed second lives in the engine's scheduler, so copying the play state
    // does not cover it.
    s.clockElapsed_ = engine::Director::instance().scheduler().elapsed(&l, kClockKey);
    if (l.timeLabel != nullptr) {
        s.clockText_ = l.timeLabel->string();
    }
    return s;
}

bool LevelFace::Restore(const LevelSnapshot& s) const {
    GamePlay& l = *level_;
    // The checks come before the first write, so a refusal leaves the level untouched. The count
    // guards the walk below, which takes one saved motion for each moving object.
    const auto moving = std::count_if(l.levelObjects.begin(), l.levelObjects.end(), Moves);
    if (s.level_ != &l || s.screenBuild_ != l.screenBuilds ||
        static_cast<size_t>(moving) != s.objects_.size()) {
        return false;
    }
    static_cast<LevelPlayState&>(l) = s.state_;
    const engine::Vec2 offset(s.mapX_, s.mapY_);
    // Saved motions carry no index: they match by order, since Snapshot walked levelObjects with
    // the same Moves test.
    auto motion = s.objects_.begin();
    for (LevelObject& o : l.levelObjects) {
        if (!Moves(o)) {
            if (o.basic.sprite != nullptr) {
                // These sprites were left out of the saved looks, so their place is worked out
                // again: map place (300, 200) with offset (-50, 10) gives (250, 210).
                o.basic.sprite->setPosition(o.mapPos + offset);
            }
            continue;
        }
        const LevelSnapshot::ObjectMotion& m = *motion++;
        o.mapPos = m.mapPos;
        o.speed = m.speed;
        o.steerGain = m.steerGain;
        o.turnRate = m.turnRate;
        o.stepX = m.stepX;
        o.stepY = m.stepY;
        o.blinkTimer = m.blinkTimer;
    }
    if (l.carIndex >= 0) {
        LevelObject& car = l.levelObjects[static_cast<size_t>(l.carIndex)];
        car.polygon = s.carPolygon_;
        // The frame is set again only when the car shows another texture than it did at the
        // snapshot.
        if (car.basic.sprite != nullptr && s.carFrame_.texture.get() != nullptr &&
            car.basic.sprite->texture() != s.carFrame_.texture.get()) {
            car.basic.sprite->setFrame(s.carFrame_);
        }
    }
    s.PutLooks(l);
    clsMain::SetMapX(s.mapX_);
    clsMain::SetMapY(s.mapY_);
    clsMain::SetIsStartedGame(s.started_);
    engine::Director::instance().scheduler().setElapsed(&l, kClockKey, s.clockElapsed_);
    if (l.timeLabel != nullptr && l.timeLabel->string() != s.clockText_) {
        l.timeLabel->setString(s.clockText_);
    }
    return true;
}
