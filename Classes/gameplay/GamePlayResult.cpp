// The result panel's sequence once the car is parked: the parts count up, then the stars.
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "services/clsMain.h"

namespace {

// Plays the result one small step per call, with all progress held in the scene's fields. The
// scores are loaded, each part counts up in turn, the total appears at once, and the stars follow
// one by one. Until the last star is out frameEnds stays true; then scoreCountDone is set.
constexpr int kCountUpSteps = 25;

// Labels re-render their texture on every change, so unchanged text is not written again.
void Show(engine::Label* label, int value) {
    std::string text = clsMain::ToString(value);
    if (label->string() != text) {
        label->setString(text);
    }
}

}  // namespace

void GamePlay::RunResultSequence(float dt, bool& frameEnds) {
    frameEnds = true;
    if (scoreCountSkip) {
        shownScore1 = score1;
        shownScore2 = score2;
        shownScore3 = score3;
        shownScoreTotal = scoreTotal;
        starRevealInterval = 0.f;
    }
    // A first score of zero, as init leaves it, means that the scores are not loaded yet.
    if (score1 == 0) {
        scoreLabel1->setString("");
        scoreLabel2->setString("");
        scoreLabel3->setString("");
        scoreTotalLabel->setString("");
        LoadScore(dt);
        levelCompletePanel->setVisible(true);
    }

    struct Part {
        engine::Label* label;
        int& shown;
        int target;
    };
    const Part parts[] = {{scoreLabel1, shownScore1, score1},
                          {scoreLabel2, shownScore2, score2},
                          {scoreLabel3, shownScore3, score3}};
    for (const Part& part : parts) {
        Show(part.label, part.shown);
        if (part.shown != part.target) {
            // Parts below the step count still move by at least one point a frame.
            const int step = part.target / kCountUpSteps;
            part.shown += step > 0 ? step : 1;
            // A target of 51 moves by 2 a frame, so the 26th step would reach 52 and is cut back.
            if (part.shown > part.target) {
                part.shown = part.target;
            }
            return;
        }
    }
    scoreTotal = score1 + score2 + score3;
    shownScoreTotal = scoreTotal;
    Show(scoreTotalLabel, shownScoreTotal);

    engine::Sprite* const lit[3] = {starSprite1, starSprite2, starSprite3};
    engine::Sprite* const dim[3] = {dimStarSprite1, dimStarSprite2, dimStarSprite3};
    for (int place = 0; place < 3; ++place) {
        // Places below starCount use the lit star, the rest the dim one: with 2 stars, lit, lit,
        // dim.
        engine::Sprite* star = place < starCount ? lit[place] : dim[place];
        if (star->isVisible()) {
            continue;
        }
        // Reached only for the first star still hidden, so one timer serves all three. With an
        // interval of zero a star appears on each call.
        starRevealTimer += dt;
        if (starRevealTimer < starRevealInterval) {
            return;
        }
        starRevealTimer = 0.f;
        star->setVisible(true);
        if (place < starCount) {
            clsMain::PlayStarSound(place + 1);
        }
        return;
    }
    scoreCountDone = true;
    frameEnds = false;
}
