// A level snapshot is a value that plays on exactly: every stored drive of the pack, cut at
// several frames, plays on from a restored snapshot frame for frame as it did the first time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DriveSearch.h"
#include "KeyScript.h"
#include "LevelRun.h"
#include "engine/FileRules.h"
#include "gameplay/LevelFace.h"

namespace fs = std::filesystem;

namespace {

// Frames played on after the car parks or fails, for the result to count up.
constexpr int kResultFrames = 360;
constexpr int kFrameLimit = 20000;

// What one frame of a drive ends with.
struct FrameRecord {
    LevelView::Pose car;
    float seconds = 0.f;
    int crashes = 0;
    bool playing = false;
    bool parked = false;
    bool failed = false;
    int stars = 0;
    int total = 0;
    bool operator==(const FrameRecord&) const = default;
};

FrameRecord Record(const LevelView& view) {
    return {view.carPose().value_or(LevelView::Pose{}),
            view.seconds(),
            view.crashes(),
            view.playing(),
            view.parked(),
            view.failed(),
            view.stars(),
            view.scores().total};
}

std::ostream& operator<<(std::ostream& out, const FrameRecord& r) {
    return out << "car " << r.car.mapPos.x << "," << r.car.mapPos.y << " heading " << r.car.heading
               << " speed " << r.car.speed << " turn " << r.car.turnRate << " clock " << r.seconds
               << " crashes " << r.crashes << (r.parked ? " parked" : "")
               << (r.failed ? " failed" : "") << " stars " << r.stars << " points " << r.total;
}

class Replay {
public:
    Replay(LevelRun& run, std::vector<HeldControls> held) : run_(run), held_(std::move(held)) {}

    // Plays frame `frame` (counted from the level's opening) with its keys.
    FrameRecord Play(int frame) {
        const HeldControls keys = frame < static_cast<int>(held_.size())
                                      ? held_[static_cast<size_t>(frame)]
                                      : HeldControls{0};
        applyHeld(run_.face().keys(), keys);
        run_.frame();
        return Record(run_.face().view());
    }
    // Plays from `frame` until the result has counted; the records of every frame.
    std::vector<FrameRecord> PlayOut(int frame) {
        std::vector<FrameRecord> records;
        int after = -1;
        for (; frame < kFrameLimit && after < kResultFrames; ++frame) {
            records.push_back(Play(frame));
            if (after >= 0 || records.back().parked || records.back().failed) {
                ++after;
            }
        }
        return records;
    }
    // Plays the frames from `frame` up to `end`; the records of every frame.
    std::vector<FrameRecord> PlayTo(int frame, int end) {
        std::vector<FrameRecord> records;
        for (; frame < end; ++frame) {
            records.push_back(Play(frame));
        }
        return records;
    }
    int KeyFrames() const { return static_cast<int>(held_.size()); }

private:
    LevelRun& run_;
    std::vector<HeldControls> held_;
};

// The game's services over the built pack, with a scratch store of this process's own.
struct Services {
    Services() {
        fs::create_directories(VELMORA_SCRATCH_DIR);
        std::string pattern = std::string(VELMORA_SCRATCH_DIR) + "/snapshot-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a scratch store in " + std::string(VELMORA_SCRATCH_DIR);
            return;
        }
        store = pattern;
        started = LevelRun::startServices(VELMORA_CONTENT_DIR, store.string(), error);
    }
    ~Services() {
        LevelRun::stopServices();
        if (!store.empty()) {
            fs::remove_all(store);
        }
    }
    fs::path store;
    bool started = false;
    std::string error;
};

class SnapshotReplay : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(SnapshotReplay, EveryStoredDrivePlaysOnFromASnapshotAsItDid) {
    static Services services;
    ASSERT_TRUE(services.started) << services.error;
    const auto [world, night] = GetParam();
    for (int number = 1; number <= 20; ++number) {
        const LevelPlay play{world, number, night};
        SCOPED_TRACE(play.name());
        const engine::FileBytes text = engine::readRegularFile(
            std::string(VELMORA_CONTENT_DIR) + "/solutions/" + play.name() + ".script");
        ASSERT_TRUE(text.bytes) << text.error;
        std::vector<HeldControls> held;
        std::string error;
        ASSERT_TRUE(readKeyScript(*text.bytes, held, error)) << error;

        LevelRun run;
        ASSERT_TRUE(run.open(play));
        Replay replay(run, held);
        const int opened = run.framesRun();
        // Early in the opening (or the drive, by night, which starts at once), a quarter, half
        // and three quarters of the way through the drive's keys, and at its last key, where
        // the car rolls into the lot; each once the offer panel is gone.
        const int keys = replay.KeyFrames();
        std::vector<int> cuts = {opened + 5};
        for (const int quarter : {1, 2, 3, 4}) {
            cuts.push_back(opened + (keys - opened) * quarter / 4);
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        std::erase_if(cuts, [&](int cut) { return cut <= opened; });
        ASSERT_FALSE(cuts.empty());
        std::vector<FrameRecord> first;
        std::vector<LevelSnapshot> snapshots;
        int frame = opened;
        for (const int cut : cuts) {
            for (; frame < cut; ++frame) {
                first.push_back(replay.Play(frame));
            }
            snapshots.push_back(run.face().Snapshot());
        }
        const std::vector<FrameRecord> rest = replay.PlayOut(frame);
        first.insert(first.end(), rest.begin(), rest.end());
        ASSERT_TRUE(first.back().parked) << first.back();
        ASSERT_EQ(first.back().stars, 3);

        for (size_t c = 0; c < cuts.size(); ++c) {
            SCOPED_TRACE("cut at frame " + std::to_string(cuts[c]));
            ASSERT_TRUE(run.face().Restore(snapshots[c]));
            const std::vector<FrameRecord> again =
                replay.PlayTo(cuts[c], opened + static_cast<int>(first.size()));
            const std::vector<FrameRecord> expected(first.begin() + (cuts[c] - opened),
                                                    first.end());
            ASSERT_EQ(again.size(), expected.size());
            for (size_t f = 0; f < again.size(); ++f) {
                ASSERT_EQ(again[f], expected[f]) << "frame " << cuts[c] + static_cast<int>(f);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, SnapshotReplay,
                         testing::Combine(testing::Values(1, 2, 3), testing::Bool()));

}  // namespace
