// Reading a level file into live objects on one map node, grouped into draw layers.
#include <algorithm>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture.h"
#include "gameplay/CollisionOutlines.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/CatalogueRanges.h"
#include "services/clsMain.h"

namespace {

constexpr int kLayerZOrders[] = {-6, -5, -4, -3, -2, -1, 0};
// Over every layer and the night light (z 10).
constexpr int kOutlinesZOrder = 20;

objLevel ReadPlacement(const pugi::xml_node& node) {
    objLevel placed;
    placed.id = node.attribute("id").value();
    placed.x = node.attribute("x").value();
    placed.y = node.attribute("y").value();
    placed.rot = node.attribute("rot").value();
    placed.attributeNames = {"id", "x", "y", "rot"};
    placed.attributeValues = {placed.id, placed.x, placed.y, placed.rot};
    return placed;
}

// A written number of the placement outside its range, or nothing.
std::optional<std::string> PlacementOutOfRange(const objLevel& placed) {
    for (size_t i = 0; i < std::size(catalogue::kPlacementIntegers); ++i) {
        const catalogue::Range& range = catalogue::kPlacementIntegers[i];
        const std::string& text = placed.attributeValues[i + 1];
        if (!text.empty() && !catalogue::InRange(range, catalogue::LeadingNumber(text))) {
            return catalogue::OutOfRangeText(range, text);
        }
    }
    return std::nullopt;
}

// The objects a level places: the children the loader walks that carry an id.
int PlacedCount(const pugi::xml_node& root) {
    int count = 0;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        count += node.attribute("id").value()[0] != '\0' ? 1 : 0;
    }
    return count;
}

// Why the object's picture could not be shown (no image, or pixels that do not decode), or
// nothing. Pictures are decoded when first drawn; the car and the lot are decoded here, so a
// level that would hide either is refused before it starts.
std::optional<std::string> PictureProblem(const LevelObject& object) {
    engine::Texture* texture = object.basic.sprite->texture();
    const engine::Size size = object.basic.sprite->contentSize();
    if (texture == nullptr || size.width <= 0.f || size.height <= 0.f) {
        return "has no image (" + object.basic.texturePath + ")";
    }
    // A texture the driver holds has decoded before.
    if (texture->glName() == 0 && texture->pixelsForUpload().empty()) {
        return "has an image whose pixels do not decode (" + object.basic.texturePath + ")";
    }
    return std::nullopt;
}

// Why a level with this car and lot cannot be played, or nothing. A car without outline would
// park on its first frame; one without image never crashes, and a lot without one is not there.
std::optional<std::string> UnplayableReason(const LevelObject& car, const LevelObject& lot) {
    if (car.outline.empty()) {
        return "the player's car '" + car.record.id + "' has no outline";
    }
    if (const std::optional<std::string> picture = PictureProblem(car)) {
        return "the player's car '" + car.record.id + "' " + *picture;
    }
    if (const std::optional<std::string> picture = PictureProblem(lot)) {
        return "the parking lot '" + lot.record.id + "' " + *picture;
    }
    return std::nullopt;
}

bool IsKnownType(const std::string& id) {
    const std::vector<std::string>& ids = clsMain::objectDefnsIdList;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

long long GamePlay::LevelFileNumber(int world, int level) {
    // Wide enough for any world and level the shared state may hold (a caller from outside can
    // set any int): such a number names no file of the pack, and the level reports it missing.
    return (static_cast<long long>(world) - 1) * 20 + level;
}

std::string GamePlay::LevelFilePath(int world, int level) {
    return "levelXMLFiles/level" + std::to_string(LevelFileNumber(world, level)) + ".xml";
}

bool GamePlay::LoadLevel() {
    layerZOrders.assign(std::begin(kLayerZOrders), std::end(kLayerZOrders));
    layerImageNames.assign(layerZOrders.size(), {});
    layerBatchNodes.assign(layerZOrders.size(), {});

    auto map = std::make_unique<engine::Node>();
    map->setScale(clsMain::GetMapScale());
    startDelayTimer = 0.f;
    clsMain::SetIsStartedGame(false);
    levelObjects.clear();
    levelLoadFailed = false;
    levelLoadError.clear();

    const std::string path = LevelFilePath(clsMain::GetCurrentWorld(), clsMain::GetCurrentLevel());
    const auto fail = [this](std::string reason) {
        levelObjects.clear();
        levelLoadFailed = true;
        levelLoadError = std::move(reason);
        return false;
    };
    const std::optional<std::string> data = engine::FileUtils::instance().readAll(path);
    if (!data) {
        const std::string problem = engine::FileUtils::instance().problemWith(path);
        return fail("the file is missing or cannot be read" +
                    (problem.empty() ? std::string() : " (" + problem + ")"));
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(data->data(), data->size());
    if (!parsed) {
        return fail(std::string("the file is not well-formed XML (") + parsed.description() +
                    " at byte " + clsMain::ToString(static_cast<int>(parsed.offset)) + ")");
    }
    const pugi::xml_node root = document.child("level");
    if (!root) {
        return fail("the file has no \"level\" element");
    }
    if (const int placed = PlacedCount(root); placed > catalogue::kMaxLevelObjects) {
        return fail("the level places " + clsMain::ToString(placed) + " objects, more than the " +
                    clsMain::ToString(catalogue::kMaxLevelObjects) + " a level may hold");
    }

    // The kept car and lot are the first met walking backwards; a dropped duplicate must not
    // leave its start offset behind, so the kept ones' offsets are restored after the walk.
    bool haveCar = false;
    bool haveLot = false;
    engine::Vec2 carStart;
    engine::Vec2 lotStart;
    std::unique_ptr<engine::Sprite> carSprite;
    std::vector<std::vector<std::unique_ptr<engine::SpriteBatchNode>>> batchNodes(
        layerZOrders.size());
    for (pugi::xml_node node = root.last_child(); node; node = node.previous_sibling()) {
        objLevel placed = ReadPlacement(node);
        if (placed.id.empty()) {
            continue;
        }
        if (!IsKnownType(placed.id)) {
            // Built from an empty definition it would be an invisible obstacle at the origin.
            engine::log(
                engine::LogLevel::Warning, "LEVEL",
                path + ": '" + placed.id + "' left out: no such object type in the catalogue");
            continue;
        }
        if (const std::optional<std::string> reason = PlacementOutOfRange(placed)) {
            engine::log(engine::LogLevel::Warning, "LEVEL",
                        path + ": '" + placed.id + "' left out: " + *reason);
            continue;
        }
        LevelObject object;
        object.basic.name = placed.id;
        std::unique_ptr<engine::Sprite> sprite = object.InitializeObj(std::move(placed));
        if (!sprite || (object.isUserCar && haveCar) || (object.isParkingLot && haveLot)) {
            continue;
        }
        if (object.isUserCar) {
            haveCar = true;
            carStart = clsMain::GetCarPos();
            carIndex = static_cast<int>(levelObjects.size());
        }
        if (object.isParkingLot) {
            haveLot = true;
            lotStart = clsMain::GetParkPos();
            parkIndex = static_cast<int>(levelObjects.size());
        }
        levelObjects.push_back(std::move(object));
        const LevelObject& kept = levelObjects.back();
        if (kept.isUserCar) {
            carSprite = std::move(sprite);
            continue;
        }
        size_t layer = 0;
        while (layer + 1 < layerZOrders.size() && layerZOrders[layer] != kept.drawOrder) {
            ++layer;
        }
        std::vector<std::string>& images = layerImageNames[layer];
        size_t batch = 0;
        while (batch < images.size() && images[batch] != kept.basic.texturePath) {
            ++batch;
        }
        if (batch == images.size()) {
            images.push_back(kept.basic.texturePath);
            batchNodes[layer].push_back(engine::SpriteBatchNode::create(kept.basic.texturePath));
            layerBatchNodes[layer].push_back(batchNodes[layer].back().get());
        }
        batchNodes[layer][batch]->addChild(std::move(sprite), kept.drawOrder);
    }
    if (!haveCar || !haveLot) {
        layerBatchNodes.assign(layerZOrders.size(), {});
        return fail(!haveCar ? "the level has no player's car" : "the level has no parking lot");
    }
    if (const std::optional<std::string> reason =
            UnplayableReason(levelObjects[carIndex], levelObjects[parkIndex])) {
        layerBatchNodes.assign(layerZOrders.size(), {});
        return fail(*reason);
    }
    for (size_t layer = 0; layer < layerZOrders.size(); ++layer) {
        if (layerZOrders[layer] == 0) {
            map->addChild(std::move(carSprite), levelObjects[carIndex].drawOrder);
        }
        for (auto& batch : batchNodes[layer]) {
            map->addChild(std::move(batch), layerZOrders[layer]);
        }
    }
    clsMain::SetCarPos(carStart);
    clsMain::SetParkPos(lotStart);

    const engine::Vec2 start =
        clsMain::GetCurrentDriveIn() == "night" ? clsMain::GetCarPos() : clsMain::GetParkPos();
    clsMain::SetMapX(start.x);
    clsMain::SetMapY(start.y);
    for (auto object = levelObjects.rbegin(); object != levelObjects.rend(); ++object) {
        object->UpdateGame(0.f);
    }

    engine::Sprite* car = levelObjects[carIndex].basic.sprite;
    frontWheelLeft = car->addChild(engine::Sprite::create("carTexture/wheel.png"), -1);
    frontWheelRight = car->addChild(engine::Sprite::create("carTexture/wheel.png"), -1);
    mapNode = addChild(std::move(map));
    LoadNight();
    if (CollisionOutlines::IsEnabled()) {
        mapNode->addChild(std::make_unique<CollisionOutlines>(levelObjects), kOutlinesZOrder);
    }
    return true;
}
