#include "level/LevelObject.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/Sprite.h"
#include "level/CarModel.h"
#include "services/Outline.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

constexpr float kLevelObjectGrowth = 1.02f;

int Atoi(const std::string& text) {
    return std::atoi(text.c_str());
}

// The map offset that brings a map position to the middle of the visible area. The map node
// is scaled by the map's scale, so the visible centre (design units) is divided by it to
// become map units before the object's map position is taken off.
engine::Vec2 CentringOffset(engine::Vec2 mapPos, engine::Vec2 origin, engine::Size visible) {
    const double centreX = (origin.x + visible.width * 0.5) / clsMain::GetMapScale();
    const double centreY = (origin.y + visible.height * 0.5) / clsMain::GetMapScale();
    return {static_cast<float>(-mapPos.x + centreX), static_cast<float>(-mapPos.y + centreY)};
}

}  // namespace

std::unique_ptr<engine::Sprite> LevelObject::InitializeObj(objLevel level) {
    drawOrder = 0;
    record = std::move(level);
    defn = &clsMain::ObjDefnFor(record.id);
    isCollidable = defn->IsCollidable == "Yes";
    const bool animated = defn->isAnimated == "Y";

    // The sheet sprite is only a step: the object always shows the still rectangle below.
    basic.Initialize("levelTexture/" + defn->texture, Atoi(defn->width), Atoi(defn->height),
                     Atoi(defn->maxFrames), Atoi(defn->startFrame), animated, Atoi(defn->colCount),
                     static_cast<float>(std::strtod(defn->aniSpeed.c_str(), nullptr)));
    basic.SetRect(clsMain::ToInt(defn->x), clsMain::ToInt(defn->y), clsMain::ToInt(defn->width),
                  clsMain::ToInt(defn->height));
    SetDrawOrder();

    const float s = clsMain::GetCurrentScaleHeight();
    const engine::Vec2 p(static_cast<float>(clsMain::ToInt(record.x)) / s,
                         static_cast<float>(clsMain::ToInt(record.y)) / s);
    basic.Rotate(static_cast<float>(clsMain::ToInt(record.rot)));

    // Level files count y downwards from the top of the screen; the map counts upwards.
    const engine::Size visible = clsMain::GetVisibleSize();
    const engine::Vec2 origin = clsMain::GetOrigin();
    engine::Vec2 q = origin;
    q.x = q.x + p.x;
    q.y = q.y + visible.height - p.y;
    mapPos = getNewPosition(q);

    if (defn->IsParkinglot == "Yes") {
        isParkingLot = true;
        clsMain::SetParkPos(CentringOffset(mapPos, origin, visible));
    }
    if (defn->IsUserCar == "Yes") {
        isUserCar = true;
        blinkTimer = 0.f;
        auto light = engine::Sprite::create("carlight.png");
        light->setVisible(false);
        const engine::Size lightSize = light->contentSize();
        light->setPosition(lightSize.width / 2.f, lightSize.height / 2.f);
        carLight = basic.sprite->addChild(std::move(light));
        clsMain::SetCarPos(CentringOffset(mapPos, origin, visible));

        // Margins are design units from the visible area's edges: a share of its size (by
        // night half of it, so the map keeps the car in the middle).
        const engine::Size shown = VisibleRect::getVisibleRect().size;
        float share = 0.5f;
        if (clsMain::GetCurrentDriveIn() != "night") {
            const bool firstLevel =
                clsMain::GetCurrentWorld() == 1 && clsMain::GetCurrentLevel() == 1;
            share = firstLevel ? 0.2f : 0.25f;
        }
        scrollMarginX = shown.width * share;
        scrollMarginY = shown.height * share;
    }

    basic.sprite->setScale(basic.sprite->scaleX() * kLevelObjectGrowth,
                           basic.sprite->scaleY() * kLevelObjectGrowth);
    LoadUserCar();
    outline.clear();
    for (const OutlinePoint& point : ReadOutline(defn->polygonPoints).points) {
        outline.emplace_back(static_cast<float>(point.x), static_cast<float>(point.y));
    }
    UpdateGame(0.f);
    UpdatePolygon();
    return basic.TakeSprite();
}

void LevelObject::SetDrawOrder() {
    if (defn->IsOverlay == "Yes") {
        drawOrder = 0;
    } else if (defn->IsUserCar == "Yes") {
        drawOrder = -1;
    } else if (defn->IsParkinglot == "Yes") {
        drawOrder = -3;
    } else if (defn->Isbackground == "Yes") {
        drawOrder = -6;
    } else if (defn->IsCollidable == "Yes") {
        drawOrder = -5;
    } else {
        drawOrder = -4;
    }
}

engine::Vec2 LevelObject::getNewPosition(engine::Vec2 corner) {
    // Whole level pixels of the type's own size, as the level was designed, on every screen;
    // whole map units (the height factor's worth of level pixels each) would move the object
    // with the screen.
    const float s = clsMain::GetCurrentScaleHeight();
    const engine::Size size(static_cast<float>(basic.width), static_cast<float>(basic.height));
    const engine::Vec2 toCentre = CarModel::CornerToCentre(basic.sprite->rotation(), size);
    return {corner.x + toCentre.x / s, corner.y - toCentre.y / s};
}

void LevelObject::LoadUserCar() {
    if (!isUserCar) {
        return;
    }
    speed = 0.f;
    steerGain = CarModel::kSteerGain;
    turnRate = 0.f;
    stepX = 0.f;
    stepY = 0.f;
}
