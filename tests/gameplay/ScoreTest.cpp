/*
 * Checks what happens after the car is parked: points, stars, stored records, unlocks, the badge
 * and the panel's count-up. A level is opened and put straight into its completed state, with no
 * driving. Tests of the result itself then call LoadScore once, while tests of the panel step
 * updateGame at 60 frames a second and watch the labels, stars and sounds. Records are kept in
 * storage as state, total, stars and level number, with a star between levels. They outlive a
 * closed level, so the order of runs inside a test matters.
 */
#include <optional>
#include <string>
#include <vector>

#include "GameplayWorld.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gameplay/LevelView.h"
#include "gameplay/LoadingScreen.h"
#include "services/BestTimes.h"
#include "services/OutsideLinks.h"

namespace {

std::string Stored(const std::string& key) {
    return clsMain::GetData(key);
}

// A badge without a texture gives an empty name, so the comparison fails with a readable message
// instead of following a null pointer.
std::string BadgeImage(const GamePlay& level) {
    const engine::Texture* texture = level.resultBadge->texture();
    return texture ? texture->source() : "";
}

}  // namespace

class Score : public GameplayWorld {
protected:
    // A level whose car has just been parked after `seconds` with `crashes` crashes.
    GamePlay* Parked(int world, int level, const char* driveIn, float seconds, int crashes) {
        // The level file is set up before Open, which loads the level for the same world and
        // number.
        UseLevel("basic.xml", world, level);
        GamePlay* scene = Open(world, level, driveIn);
        // ASSERT_NE cannot be used in a function that returns a value, so a failed open is
        // recorded here and null is handed back. Callers must stop on null themselves before
        // touching the level.
        EXPECT_NE(scene, nullptr);
        if (scene) {
            scene->levelTime = seconds;
            scene->crashCount = crashes;
            // Completed and no longer playing is the state in which updateGame runs the result
            // sequence. Time and crashes are set first because the score is worked out from them.
            scene->levelCompleted = true;
            scene->isPlaying = false;
        }
        return scene;
    }

    // Runs the result sequence frame by frame until every star shows.
    static void UntilCounted(GamePlay& level, int limit = 400) {
        // The limit, 400 frames or about 6.7 seconds of game time, turns a count that never ends
        // into a failure. The assertion after the loop leaves only this helper, so the calling
        // test carries on after it.
        for (int i = 0; i < limit && !level.scoreCountDone; ++i) {
            level.updateGame(1.f / 60.f);
        }
        ASSERT_TRUE(level.scoreCountDone);
    }
};

TEST_F(Score, WorkedExamples) {
    struct Case {
        float seconds;
        int crashes;
        int timePoints, damagePoints, total, stars;
    };
    // World 1, level 1 has a par of 4 s.
    for (const Case c : {Case{2.f, 0, 50, 2000, 3050, 3}, Case{5.f, 1, 25, 1500, 2525, 2}}) {
        SCOPED_TRACE(c.total);
        // Both cases play the same level against the same storage. Without this reset the 3050 of
        // the first case would still be the record when the second earns only 2525, and the stored
        // values checked below would not be its own.
        clsMain::SaveData("world1day", "");
        GamePlay* level = Parked(1, 1, "day", c.seconds, c.crashes);
        ASSERT_NE(level, nullptr);
        level->LoadScore(1.f / 60.f);
        EXPECT_EQ(level->score1, 1000);
        EXPECT_EQ(level->score2, c.timePoints);
        EXPECT_EQ(level->score3, c.damagePoints);
        EXPECT_EQ(level->starCount, c.stars);
        EXPECT_EQ(GamePlay::LevelFileNumber(1, 1), 1);
        EXPECT_EQ(clsMain::GetLevelDataArray("world1day", "1"),
                  (std::vector<std::string>{"unlocked", std::to_string(c.total),
                                            std::to_string(c.stars), "1"}));
        CloseLevel();
    }
}

// The stars counted are the stored ones after this result: a new best of 1-1 (3 stars over the
// 2 it had) counts 3 there, and the 3 of a night level stay counted.
TEST_F(Score, ShareTextNamesLevelWorldTotalAndTheStarsWithThisResult) {
    // The expected 6 is 3 for this run plus 3 from the night record. Counting the old record of
    // 1-1 instead would give 5, and counting both old and new would give 8.
    clsMain::SaveData("world1day", "unlocked,500,2,1*unlocked,0,0,2");
    clsMain::SaveData("world3night", "unlocked,900,3,1");
    GamePlay* level = Parked(1, 1, "day", 2.f, 0);
    ASSERT_NE(level, nullptr);
    level->LoadScore(0.f);
    EXPECT_EQ(level->shareText, std::string("Yay, I just completed level 1 of World 1, scored "
                                            "3050 and got 6 stars!\nDownload app to compete "
                                            "with me\n") +
                                    OutsideLinks::kStorePage);
    EXPECT_TRUE(level->resultBadgeReady);
}

// A new best shows the high-score badge at once; a replay that only equals it shows the stars.
TEST_F(Score, BadgeIsTheHighScoreOnlyForANewBest) {
    GamePlay* level = Parked(1, 1, "day", 2.f, 0);
    ASSERT_NE(level, nullptr);
    level->LoadScore(0.f);
    EXPECT_EQ(BadgeImage(*level), "levelComplete_highScore.png");
    EXPECT_TRUE(level->resultBadge->isVisible());
    EXPECT_EQ(level->resultBadge->parent(), level);
    // The badge starts beyond x 800 and has its target at 400, so it has to slide in from the
    // right. LoadScore only places it; later updateGame calls move it.
    EXPECT_EQ(level->resultBadgeTarget.x, 400.f);
    EXPECT_GT(level->resultBadge->position().x, 800.f);
    CloseLevel();

    // This run relies on the 3050 stored by the first one: the same time and crashes give the same
    // total, which is no new best. The badge then stays hidden until the stars have been counted.
    level = Parked(1, 1, "day", 2.f, 0);
    ASSERT_NE(level, nullptr);
    level->LoadScore(0.f);
    EXPECT_EQ(BadgeImage(*level), "perfect.png");
    EXPECT_FALSE(level->resultBadge->isVisible());
    CloseLevel();

    // A lower total, 2525 with two stars, also leaves the record alone and picks the two-star
    // image.
    level = Parked(1, 1, "day", 5.f, 1);
    ASSERT_NE(level, nullptr);
    level->LoadScore(0.f);
    EXPECT_EQ(BadgeImage(*level), "awesome.png");
}

TEST_F(Score, TimeAgainstParDecidesPointsAndStarsAndThePanelSaysWhyOneWasLost) {
    struct Case {
        const char* driveIn;
        float seconds;
        int crashes;
        int timePoints, stars;
        const char* reason;
    };
    // The time points fit 25/3 for each second short of twice the par, with the fraction dropped.
    // At par 4, 6 s is 2 s short of 8 and gives 16; at par 4.4, it is 2.8 s short of 8.8 and gives
    // 23. Stars follow separate limits, and the crash limit and the time limit do not add up: one
    // crash and 6 s together still leave two stars.
    const Case cases[] = {
        // par 4 s: past 1.4 x par
        {"day", 6.f, 0, 16, 2, "1 star lost: over the three-star time"},
        // par 4.4 s by night: within 1.4 x par
        {"night", 6.f, 0, 23, 3, ""},
        // exactly 1.4 x par still earns three
        {"day", 5.6f, 0, 20, 3, ""},
        // past twice the par: no time points
        {"day", 9.f, 0, 0, 1, "2 stars lost: over the two-star time"},
        // two crashes leave one life: one star at most
        {"day", 2.f, 2, 50, 1, "2 stars lost: two crashes"},
        {"day", 2.f, 1, 50, 2, "1 star lost: a crash"},
        {"day", 6.f, 1, 16, 2, "1 star lost: a crash and over the three-star time"},
    };
    // Earlier cases leave their records behind, so only values of the current run are compared,
    // never the stored ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driveIn) + " " + std::to_string(c.seconds));
        GamePlay* level = Parked(1, 1, c.driveIn, c.seconds, c.crashes);
        ASSERT_NE(level, nullptr);
        level->LoadScore(0.f);
        EXPECT_EQ(level->score2, c.timePoints);
        EXPECT_EQ(level->starCount, c.stars);
        EXPECT_EQ(level->starLossLabel->string(), c.reason);
        CloseLevel();
    }
}

TEST_F(Score, ParkingKeepsTheLevelsFastestTime) {
    struct Case {
        float seconds;
        int kept;
    };
    // The order of the cases matters, as each run meets the time kept by the one before. 18.9 is
    // kept as 18, so fractions are dropped, not rounded, and the slower 25 must leave that 18 in
    // place.
    for (const Case c : {Case{30.4f, 30}, Case{18.9f, 18}, Case{25.f, 18}}) {
        GamePlay* level = Parked(1, 4, "night", c.seconds, 0);
        ASSERT_NE(level, nullptr);
        level->LoadScore(0.f);
        EXPECT_EQ(BestTimes::Get(1, "night", 4), c.kept) << c.seconds << " s";
        EXPECT_EQ(BestTimes::Get(1, "day", 4), std::nullopt);
        CloseLevel();
    }
}

// The clock's three-star time is the last whole second the result still gives three stars for.
TEST_F(Score, TheClocksThreeStarTimeIsTheLastSecondThatEarnsThree) {
    struct Case {
        int world, level;
        const char* driveIn;
        const char* clock;
    };
    for (const Case c : {Case{1, 1, "day", "00:00 / 00:05"}, Case{1, 1, "night", "00:00 / 00:06"},
                         Case{2, 7, "night", "00:00 / 00:21"}, Case{1, 12, "day", "00:00 / 00:05"},
                         Case{3, 12, "day", "00:00 / 00:07"}}) {
        SCOPED_TRACE(std::to_string(c.world) + "-" + std::to_string(c.level) + " " + c.driveIn);
        // The limit comes from the game, while the clock texts in the table are fixed, so the two
        // check each other. For 1-1 by day 1.4 x 4 s is 5.6, shown as 5; by night 1.4 x 4.4 s is
        // 6.16, shown as 6.
        const int limit = GamePlay::ThreeStarSeconds(c.world, c.level, c.driveIn);
        for (const int seconds : {limit, limit + 1}) {
            GamePlay* level = Parked(c.world, c.level, c.driveIn, static_cast<float>(seconds), 0);
            ASSERT_NE(level, nullptr);
            // The clock still reads 00:00 although levelTime is set, because no frame has run
            // since Parked wrote it.
            EXPECT_EQ(level->timeLabel->string(), c.clock);
            level->LoadScore(0.f);
            // One second past the limit must cost exactly one star, which shows that the limit is
            // not set too low.
            EXPECT_EQ(level->starCount, seconds == limit ? 3 : 2) << seconds << " s";
            CloseLevel();
        }
    }
}

TEST_F(Score, LevelPointsGrowWithTheLevelIndex) {
    struct Case {
        int world, level, points;
    };
    // Levels 5 and 6 of world 1 sit on either side of a step. The points carry on from world to
    // world instead of starting again: 1-20 gives 4000 and 2-1 gives 5000.
    for (const Case c : {Case{1, 5, 1000}, Case{1, 6, 2000}, Case{1, 20, 4000}, Case{2, 1, 5000},
                         Case{2, 10, 6000}, Case{2, 20, 7000}, Case{3, 1, 10000}}) {
        EXPECT_EQ(GamePlay::LevelPoints(c.world, c.level), c.points);
    }
}

TEST_F(Score, FinishingUnlocksTheNextLevelOrWorld) {
    struct Case {
        int world, level;
        const char* driveIn;
        const char* unlockedKey;  // "" when nothing opens
        const char* unlockedLevel;
        const char* worldFlag;  // "" when no world opens
    };
    // Storage is shared by the cases, so their order counts. 1-20 by night must come before 2-20
    // by day, because playing the latter writes world2day, which the former expects to find
    // untouched.
    const Case cases[] = {
        {1, 5, "day", "world1day", "6", ""},
        {1, 20, "night", "world2night", "1", "isworld2unlocked"},
        {2, 20, "day", "world3day", "1", "isworld3unlocked"},
        {3, 20, "day", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + "/" + std::to_string(c.level) + c.driveIn);
        GamePlay* level = Parked(c.world, c.level, c.driveIn, 10.f, 0);
        ASSERT_NE(level, nullptr);
        level->LoadScore(0.f);
        const std::string played = "world" + std::to_string(c.world) + c.driveIn;
        // Four fields mean that a full record was written for the level just played, whether or
        // not it opens another.
        EXPECT_EQ(clsMain::GetLevelDataArray(played, std::to_string(c.level)).size(), 4u);
        if (*c.unlockedKey) {
            EXPECT_EQ(clsMain::GetLevelDataArray(c.unlockedKey, c.unlockedLevel),
                      (std::vector<std::string>{"unlocked", "0", "0", c.unlockedLevel}));
        }
        if (*c.worldFlag) {
            EXPECT_EQ(Stored(c.worldFlag), "y");
            // The other drive-in of the new world gets no level until it is played there.
            const std::string other = std::string(c.driveIn) == "day" ? "night" : "day";
            EXPECT_EQ(Stored("world" + std::to_string(c.world + 1) + other), "");
        }
        // The last level of the last world has nothing to open. Its total is 10000 level points,
        // 16 time points for the 2 s left and 2000 for no crashes.
        if (c.world == 3 && c.level == 20) {
            EXPECT_EQ(Stored("isworld4unlocked"), "");
            EXPECT_EQ(Stored("world4day"), "");
            // 10 s is past 1.4 times the level's 6 s par and two seconds short of twice it:
            // two stars and a few time points.
            EXPECT_EQ(clsMain::GetLevelDataArray("world3day", "20"),
                      (std::vector<std::string>{"unlocked", "12016", "2", "20"}));
        }
        CloseLevel();
    }
}

// With score1 1000 the label counts 0, 40, 80 ... 1000; a part of 0 passes in the same frame;
// a part below the step count still gets to its value.
TEST_F(Score, PartsCountUpOnePartAFrame) {
    GamePlay* level = Parked(2, 1, "day", 10.f, 0);
    ASSERT_NE(level, nullptr);
    // The parts are set by hand before the first frame, so the counting is checked apart from how
    // scores are worked out. They cover a large part, an empty one and one smaller than the 25
    // steps.
    level->score1 = 1000;
    level->score2 = 0;
    level->score3 = 7;
    std::vector<std::string> first;
    // 1000 in steps of 40 takes 25 steps, and the starting 0 is a frame of its own, which makes
    // 26.
    for (int frame = 0; frame < 26; ++frame) {
        level->updateGame(1.f / 60.f);
        first.push_back(level->scoreLabel1->string());
    }
    std::vector<std::string> expected;
    for (int v = 0; v <= 1000; v += 40) {
        expected.push_back(std::to_string(v));
    }
    EXPECT_EQ(first, expected);
    EXPECT_EQ(level->scoreLabel2->string(), "0");
    EXPECT_EQ(level->scoreLabel3->string(), "0");
    // The last part, 7, is less than the 25 steps, so it moves by 1 a frame: 6 after six frames
    // and 7 after the seventh. The total must not show 1007 before that last step.
    for (int frame = 0; frame < 6; ++frame) {
        level->updateGame(1.f / 60.f);
    }
    EXPECT_EQ(level->scoreLabel3->string(), "6");
    EXPECT_NE(level->scoreTotalLabel->string(), "1007");
    level->updateGame(1.f / 60.f);
    EXPECT_EQ(level->scoreLabel3->string(), "7");
    EXPECT_EQ(level->scoreTotalLabel->string(), "1007");
}

TEST_F(Score, TwoStarsAppearAQuarterSecondApartThenTheBadge) {
    clsMain::SaveData("world1day", "unlocked,99999,3,1");  // no new best: the star badge shows
    GamePlay* level = Parked(1, 1, "day", 5.f, 1);
    ASSERT_NE(level, nullptr);
    std::vector<std::pair<int, std::string>> shown;  // frame, what appeared
    // Bright and dim stars are both watched, so the test sees which of the two appears at each
    // place. 5 s and one crash earn two stars, so the third place must show its dim star.
    engine::Sprite* const stars[] = {level->starSprite1,    level->starSprite2,
                                     level->starSprite3,    level->dimStarSprite1,
                                     level->dimStarSprite2, level->dimStarSprite3};
    const char* names[] = {"star1", "star2", "star3", "dim1", "dim2", "dim3"};
    bool was[6] = {};
    for (int frame = 0; frame < 200 && !level->scoreCountDone; ++frame) {
        level->updateGame(1.f / 60.f);
        for (int i = 0; i < 6; ++i) {
            if (stars[i]->isVisible() && !was[i]) {
                shown.emplace_back(frame, names[i]);
                was[i] = true;
            }
        }
    }
    // Three entries for six sprites mean that no place showed both its bright and its dim star.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].second, "star1");
    EXPECT_EQ(shown[1].second, "star2");
    EXPECT_EQ(shown[2].second, "dim3");
    for (int i = 1; i < 3; ++i) {
        // A quarter of a second is 15 frames at 60 a second. Adding up 1/60 as a float can end
        // just short of 0.25, and then the star comes one frame later.
        const int gap = shown[i].first - shown[i - 1].first;
        EXPECT_TRUE(gap == 15 || gap == 16) << gap << " frames";
    }
    EXPECT_EQ(CountSounds("sfx_star1.ogg"), 1);
    EXPECT_EQ(CountSounds("sfx_star2.ogg"), 1);
    EXPECT_EQ(CountSounds("sfx_star3.ogg"), 0);

    // The frame that finds every star shown brings the badge in, with one scroll sound.
    EXPECT_TRUE(level->resultBadge->isVisible());
    EXPECT_EQ(CountSounds("sfx_scroll3.ogg"), 1);
    // Two more seconds let the badge finish its slide. It must stop exactly on its target, and the
    // scroll sound must not be played again on the way.
    for (int frame = 0; frame < 120; ++frame) {
        level->updateGame(1.f / 60.f);
    }
    EXPECT_EQ(level->resultBadge->position().x, level->resultBadgeTarget.x);
    EXPECT_EQ(CountSounds("sfx_scroll3.ogg"), 1);
}

// Retry or next during the count-up only finishes it; the next press acts.
TEST_F(Score, ButtonsDuringTheCountUpOnlySkipIt) {
    for (const char* button : {"retry", "next"}) {
        SCOPED_TRACE(button);
        GamePlay* level = Parked(2, 1, "day", 10.f, 0);
        ASSERT_NE(level, nullptr);
        // One frame starts the count-up, so the first press falls in the middle of it.
        level->updateGame(1.f / 60.f);
        const auto press = [&] {
            if (std::string(button) == "retry") {
                level->RetryPauseTouch(nullptr);
            } else {
                level->NextLevel(nullptr);
            }
        };
        press();
        EXPECT_TRUE(level->scoreCountSkip);
        EXPECT_EQ(clsMain::GetCurrentLevel(), 1);
        level->updateGame(1.f / 60.f);
        EXPECT_EQ(level->scoreLabel1->string(), std::to_string(level->score1));
        EXPECT_EQ(level->scoreLabel3->string(), std::to_string(level->score3));
        int frames = 0;
        // The cap of 10 frames keeps a count that never finishes from hanging the test; the check
        // on 3 then fails instead.
        while (!level->scoreCountDone && frames < 10) {
            level->updateGame(1.f / 60.f);
            ++frames;
        }
        EXPECT_EQ(frames, 3);  // one star a frame
        // The level is still the first child of the running scene, so the first press did not
        // leave it.
        EXPECT_EQ(engine::Director::instance().runningScene()->children().front(), level);

        press();
        // The scene change takes effect when the director steps, so a frame must pass before the
        // running scene is read.
        Frames(1);
        engine::Scene* now = engine::Director::instance().runningScene();
        ASSERT_FALSE(now->children().empty());
        EXPECT_NE(dynamic_cast<LoadingScreen*>(now->children().front()), nullptr);
        EXPECT_EQ(clsMain::GetLoadKey(), "GamePlay");
        EXPECT_EQ(clsMain::GetCurrentLevel(), std::string(button) == "next" ? 2 : 1);
        CloseLevel();
    }
}

TEST_F(Score, NextAfterTheLastLevelGoesToTheWorldSelection) {
    GamePlay* level = Parked(1, 20, "day", 10.f, 0);
    ASSERT_NE(level, nullptr);
    // The count must be finished first, since a press during it would only skip it and no scene
    // change would follow.
    UntilCounted(*level);
    engine::Scene* before = engine::Director::instance().runningScene();
    level->NextLevel(nullptr);
    Frames(1);
    EXPECT_EQ(clsMain::GetLoadKey(), "");
    EXPECT_EQ(clsMain::GetCurrentLevel(), 20);
    // The running scene is already a different one while the transition is under way. The current
    // level stays 20, as there is no level 21 to move on to.
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    EXPECT_NE(engine::Director::instance().runningScene(), before);
}

// A run that ends while the panel counts up still reports the level's real result.
TEST_F(Score, TheResultIsItsPartsSummedWhileThePanelCountsUp) {
    GamePlay* level = Parked(2, 1, "day", 10.f, 1);
    ASSERT_NE(level, nullptr);
    // Five frames leave the count-up unfinished, so the labels do not yet show the full parts.
    for (int frame = 0; frame < 5; ++frame) {
        level->updateGame(1.f / 60.f);
    }
    ASSERT_FALSE(level->scoreCountDone);
    const std::optional<LevelView> view = LevelView::Running();
    ASSERT_TRUE(view.has_value());
    const LevelView::Scores scores = view->scores();
    // Without this check a result of all zeros would pass the sums below.
    EXPECT_GT(scores.parking, 0);
    EXPECT_EQ(scores.total, scores.parking + scores.time + scores.lives);
    EXPECT_EQ(scores.total, level->score1 + level->score2 + level->score3);
    UntilCounted(*level);
    // A new view is taken after the count, when scoreTotal has its final value and must agree with
    // the sum reported earlier.
    EXPECT_EQ(LevelView::Running()->scores().total, level->scoreTotal);
}
