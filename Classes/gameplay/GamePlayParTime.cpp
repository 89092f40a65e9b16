// What the player is told about par: the clock beside the three-star time, and on the result
// panel which rule took a star.
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "services/ScreenFit.h"
#include "services/clsMain.h"

namespace {

// Words the clock and the reason for lost stars, and keeps the reason's label on the result board.
// BuildStarLossLabel runs while the board is built and stores the label; ShowStarLossReason fills
// it later and does nothing before that.
constexpr float kReasonFontValue = 110.f;
// The reason stands between the board's title and its first row of numbers.
constexpr float kReasonHeightShare = 0.8f;
constexpr float kReasonWidthShare = 0.9f;
constexpr float kReasonRowShare = 0.09f;

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + clsMain::ToString(n);
}

// Minutes are not folded into hours: 125 gives "02:05" and 6000 gives "100:00".
std::string MinutesAndSeconds(int seconds) {
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace

std::string GamePlay::ClockText(int seconds, int threeStarSeconds) {
    return MinutesAndSeconds(seconds) + " / " + MinutesAndSeconds(threeStarSeconds);
}

// The worse of the two ratings decides how many stars are lost, but both causes are named. With
// timeStars 2 and lives 1, it is 3 - 1 = 2: "2 stars lost: two crashes and over the three-star
// time". Three of each gives an empty text.
std::string GamePlay::StarLossReason(int timeStars, int lives) {
    std::string crash;
    if (lives == 2) {
        crash = "a crash";
    } else if (lives < 2) {
        crash = "two crashes";
    }
    std::string time;
    if (timeStars == 2) {
        time = "over the three-star time";
    } else if (timeStars < 2) {
        time = "over the two-star time";
    }
    const int lost = 3 - std::min(timeStars, lives);
    if (lost <= 0) {
        return {};
    }
    const std::string why = crash.empty() ? time : time.empty() ? crash : crash + " and " + time;
    return (lost == 1 ? "1 star lost: " : clsMain::ToString(lost) + " stars lost: ") + why;
}

void GamePlay::ShowStarLossReason(int timeStars, int lives) {
    if (starLossLabel == nullptr) {
        return;
    }
    starLossLabel->setString(StarLossReason(timeStars, lives));
    const engine::Node* board = starLossLabel->parent();
    const engine::Size b = board->contentSize();
    // Back to full size first, so that the fit of an earlier, longer reason does not carry over.
    starLossLabel->setScale(1.f);
    FitLabel(*starLossLabel, {b.width * kReasonWidthShare, b.height * kReasonRowShare});
}

void GamePlay::BuildStarLossLabel(engine::Node& board) {
    const engine::Size b = board.contentSize();
    auto label = engine::Label::create("", clsMain::GetFontName(),
                                       clsMain::GetFontScaleValue(kReasonFontValue));
    label->setPosition(b.width * 0.5f, b.height * kReasonHeightShare);
    label->setColor({255, 214, 102});
    starLossLabel = board.addChild(std::move(label));
}
