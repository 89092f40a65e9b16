// The level's score, stars, stored record and unlocks, and the two buttons that open the next
// attempt.
#include <algorithm>
#include <memory>

#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "services/BestTimes.h"
#include "services/GameButton.h"
#include "services/ScreenName.h"
#include "services/clsMain.h"

namespace {

constexpr int kLevelsPerWorld = clsMain::kLevelsPerWorld;
constexpr int kLastWorld = 3;

// Each level's par follows its proven drive (docs/levels.md, whose times are rounded to the
// second): a player who drives like it and hesitates once, three seconds more, still earns
// three stars by day and by night, and one
// twice as slow does not, where the drive is long enough for a whole-second par to tell them
// apart; a shorter drive gets the least par that leaves room for the hesitation.
constexpr int kParSeconds[kLastWorld][kLevelsPerWorld] = {
    {4, 4, 6, 4, 4, 6, 6, 4, 5, 4, 5, 4, 11, 4, 5, 4, 5, 17, 4, 13},
    {4, 4, 5, 5, 5, 5, 14, 5, 6, 4, 4, 5, 18, 5, 6, 5, 5, 23, 5, 23},
    {6, 5, 4, 5, 20, 5, 5, 6, 5, 20, 4, 5, 6, 4, 5, 23, 6, 6, 29, 6},
};

constexpr const char* kHighScoreBadge = "levelComplete_highScore.png";

const char* StarBadgeImage(int stars) {
    if (stars >= 3) {
        return "perfect.png";
    }
    return stars == 2 ? "awesome.png" : "cool.png";
}

}  // namespace

int GamePlay::LevelPoints(int world, int level) {
    const int index = (world - 1) * kLevelsPerWorld + level;
    if (index <= 5)
        return 1000;
    if (index <= 10)
        return 2000;
    if (index <= 15)
        return 3000;
    if (index <= 20)
        return 4000;
    if (index <= 25)
        return 5000;
    if (index <= 30)
        return 6000;
    if (index <= 40)
        return 7000;
    return 10000;
}

int GamePlay::ParSeconds(int world, int level) {
    const int w = std::clamp(world, 1, kLastWorld) - 1;
    const int l = std::clamp(level, 1, kLevelsPerWorld) - 1;
    return kParSeconds[w][l];
}

float GamePlay::ParMinutes(int world, int level, const std::string& driveIn) {
    float par = static_cast<float>(ParSeconds(world, level));
    if (driveIn == "night") {
        par = par * 1.1f;
    }
    return par / 60;
}

int GamePlay::TimeStars(float elapsedMinutes, float parMinutes) {
    if (elapsedMinutes <= 1.4f * parMinutes) {
        return 3;
    }
    return elapsedMinutes <= 2 * parMinutes ? 2 : 1;
}

int GamePlay::ThreeStarSeconds(int world, int level, const std::string& driveIn) {
    // The last whole second the clock can show that still earns three stars, found with the
    // same single-precision rule the score uses.
    const float par = ParMinutes(world, level, driveIn);
    int seconds = static_cast<int>(1.4f * par * 60) + 1;
    while (seconds > 0 && TimeStars(static_cast<float>(seconds) / 60, par) < 3) {
        --seconds;
    }
    return seconds;
}

void GamePlay::LoadScore(float) {
    const int world = clsMain::GetCurrentWorld();
    const int level = clsMain::GetCurrentLevel();
    const std::string driveIn = clsMain::GetCurrentDriveIn();

    const int lives = 3 - crashCount;
    score1 = LevelPoints(world, level);
    score3 = (lives + 1) * 5000 / 10;

    const float par = ParMinutes(world, level, driveIn);
    const float elapsed = levelTime / 60;
    const float settle = frameDeltaChange / 60;
    const float d = 2 * par - (elapsed - settle);
    if (d < 0.f) {
        score2 = 0;
    } else {
        const int n = static_cast<int>(d);
        const int raw = static_cast<int>(d * 5000 + static_cast<float>((n % 100) * 1500) +
                                         static_cast<float>((n % 10) * 50));
        score2 = raw / 10;
    }
    const int timeStars = TimeStars(elapsed, par);
    starCount = std::min(timeStars, lives);
    ShowStarLossReason(timeStars, lives);
    resultBadgeImage = StarBadgeImage(starCount);

    const int total = score1 + score2 + score3;
    resultBadgeReady = true;

    const std::string key = "world" + clsMain::ToString(world) + driveIn;
    const int result =
        clsMain::SetLevelDataArray(key, {"unlocked", clsMain::ToString(total),
                                         clsMain::ToString(starCount), clsMain::ToString(level)});
    if (result > 0) {
        resultBadgeImage = kHighScoreBadge;
    }
    BestTimes::Offer(world, driveIn, level, static_cast<int>(levelTime));
    KeepGhostDrive(result > 0);
    // The stars are counted once this result is stored, so the post counts the new ones.
    int allStars = 0;
    for (const char* stored :
         {"world1day", "world1night", "world2day", "world2night", "world3day", "world3night"}) {
        allStars += clsMain::GetStarCount(stored);
    }
    shareText = "Yay, I just completed level " + clsMain::ToString(level) + " of World " +
                clsMain::ToString(world) + ", scored " + clsMain::ToString(total) + " and got " +
                clsMain::ToString(allStars) + " stars!\nDownload app to compete with me\n" +
                clsMain::GetAppStoreLinkFree();
    BuildResultBadge();

    if (level + 1 <= kLevelsPerWorld) {
        clsMain::UnlockThisLevel(key, clsMain::ToString(level + 1));
    } else if (world < kLastWorld) {
        clsMain::SaveData("isworld" + clsMain::ToString(world + 1) + "unlocked", "y");
        clsMain::UnlockThisLevel("world" + clsMain::ToString(world + 1) + driveIn, "1");
    }
}

void GamePlay::BuildResultBadge() {
    const float u = clsMain::GetPictureScale();
    std::unique_ptr<engine::Sprite> badge = engine::Sprite::create(resultBadgeImage);
    // The star badge waits hidden for the count to end; a new best shows at once.
    badge->setVisible(resultBadgeImage == kHighScoreBadge);
    badge->setScale(u);
    const engine::Size b = badge->contentSize();
    const float y = visibleOrigin.y + b.height * 0.51f * u;
    badge->setPosition(visibleOrigin.x + visibleSize.width + b.width * u, y);
    resultBadgeTarget = {visibleOrigin.x + visibleSize.width * 0.5f, y};
    if (MenuItem* share = AddButton(*badge, "facebookButton.png",
                                    [this](MenuItem* item) { shareScoreToFB(item); })) {
        share->setPosition(-share->contentSize().width, b.height * 0.5f);
    }
    resultBadge = addChild(std::move(badge));
}

void GamePlay::LeaveLevel() {
    clsMain::PlayButtonSound();
    clsMain::SetIsStartedGame(false);
    clsMain::SetLoadKey("GamePlay");
    clsMain::StopAllEffects();
    isPlaying = false;
}

void GamePlay::RetryPauseTouch(MenuItem*) {
    if (levelCompleted && !scoreCountDone) {
        scoreCountSkip = true;
        return;
    }
    LeaveLevel();
    ShowScreen(ScreenName::LoadingScreen);
}

void GamePlay::NextLevel(MenuItem*) {
    if (levelCompleted && !scoreCountDone) {
        scoreCountSkip = true;
        return;
    }
    LeaveLevel();
    const int level = clsMain::GetCurrentLevel();
    if (level == kLevelsPerWorld) {
        clsMain::SetLoadKey("");
        clsMain::SetBGMusic();
        FadeToScreen(ScreenName::WorldSelection, 1.0f);
        return;
    }
    clsMain::SetCurrentLevel(level + 1);
    ShowScreen(ScreenName::LoadingScreen);
}
