#include "LevelRun.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/Director.h"
#include "engine/FileRules.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "gameplay/DirectLevel.h"
#include "services/clsMain.h"
#include "shell/GameRuntime.h"

std::string LevelPlay::name() const {
    return std::to_string(world) + "-" + std::to_string(level) + (night ? "-night" : "-day");
}

bool LevelPlay::parse(const std::string& text, LevelPlay& play) {
    int w = 0, l = 0, used = 0;
    if (std::sscanf(text.c_str(), "%d-%d%n", &w, &l, &used) != 2 || w < 1 || w > 3 || l < 1 ||
        l > 20) {
        return false;
    }
    const std::string rest = text.substr(static_cast<size_t>(used));
    if (rest != "" && rest != "-day" && rest != "-night") {
        return false;
    }
    play = {w, l, rest == "-night"};
    return true;
}

namespace {

// The game while the services are up; one per process.
std::unique_ptr<GameRuntime> runtime;

}  // namespace

bool LevelRun::startServices(const std::string& contentDir, const std::string& dataDir,
                             std::string& error) {
    const std::string problem = engine::fileInsideProblem(
        contentDir + "/480", contentDir + "/480/ObjectXMLFiles/ObjDefinitions.xml");
    if (!problem.empty()) {
        error = problem == engine::kMissingFile
                    ? "no content pack in " + engine::shownPath(contentDir)
                    : "cannot use the content pack in " + engine::shownPath(contentDir) + ": " +
                          problem;
        return false;
    }
    GameRuntimeOptions start;
    start.engine.assetRoot = contentDir;
    start.engine.resourceDirectory = "480";
    start.engine.dataDirectory = dataDir;
    start.engine.logSink = [](engine::LogLevel, std::string_view, std::string_view) {};
    // Every play opens its level itself, from a scene of its own.
    start.launch = false;
    runtime = std::make_unique<GameRuntime>(std::move(start));
    if (!runtime->engine().storeOpen()) {
        error = "cannot open a progress store in " + dataDir;
        runtime.reset();
        return false;
    }
    clsMain::SetObjDefn();
    if (clsMain::objectDefns.empty()) {
        error = "the object definitions in " + contentDir + " hold no type";
        runtime.reset();
        return false;
    }
    return true;
}

void LevelRun::stopServices() {
    runtime.reset();
}

bool LevelRun::open(const LevelPlay& play) {
    // The way `velmora --level` opens it: from a running scene, through the loading screen,
    // so that frames count alike here and in the program.
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.runWithScene(std::make_unique<engine::Scene>());
    clsMain::SetIsStartedGame(false);
    clsMain::SetMapX(0.f);
    clsMain::SetMapY(0.f);
    OpenLevelDirectly(play.world, play.level, play.night ? "night" : "day");
    level_.reset();
    frames_ = 0;
    offerButton_.clear();
    for (int i = 0; i < kOpeningFrameLimit && !LevelFace::Running(); ++i) {
        frame();
    }
    level_ = LevelFace::Running();
    if (!level_ || !level_->view().loadError().empty() || level_->view().carObject() == nullptr) {
        level_.reset();
        return false;
    }
    // The player dismisses the panel on the first frame it can be seen.
    offerTapFrame_ = frames_;
    offerButton_ = level_->OfferButton();
    return true;
}

void LevelRun::frame() {
    if (frames_ == offerTapFrame_ && level_ && !offerButton_.empty()) {
        level_->CloseOffer();
    }
    engine::Director::instance().drawFrame(kFrameStep);
    ++frames_;
}

int LevelRun::untilStarted(int limit) {
    for (int frames = 0; frames < limit; ++frames) {
        if (clsMain::GetIsStartedGame()) {
            return frames_;
        }
        frame();
    }
    return -1;
}

LevelRun::Moment LevelRun::save() const {
    return face().Snapshot();
}

void LevelRun::restore(const Moment& moment) {
    // The search only goes back to moments of the level it runs, on one screen.
    if (!face().Restore(moment)) {
        std::abort();
    }
}

void LevelRun::driveFrame() {
    face().Step(kFrameStep);
}
