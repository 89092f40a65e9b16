/*
 * Builds the title screen, fits it to the visible area and answers its presses. init creates the
 * logo, stand, layer buttons, contact line and promotion panel, and FitToScreen then measures the
 * finished nodes through the pointers kept in the members, so it has to run last. The menu's
 * buttons first look at promoPanel's visibility and do nothing while it shows; NEW GAME is what
 * shows it. The back key closes an open panel first, and otherwise asks the shared quit question
 * before ending the application.
 */
#include "menus/MainMenuScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bridge/HandleApp.h"
#include "bridge/PromoPanel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "menus/MenuParts.h"
#include "services/SceneHolding.h"
#include "services/ScreenFit.h"
#include "services/ScreenName.h"
#include "services/clsMain.h"

namespace {

constexpr float kFade = 1.f;
constexpr engine::Color3B kYellow{255, 255, 0};
constexpr const char* kContactFont = "Arial Bold";
// Shown as text in the contact line, which has no press handler.
constexpr const char* kMakerWebAddress = "www.velmora.example.com";
// Design units kept free between an element and the screen's edge or its neighbour.
constexpr float kEdgeMargin = 4.f;
// The share of a button's width its own label may take.
constexpr float kLabelShare = 0.84f;

}  // namespace

std::unique_ptr<engine::Scene> MainMenuScreen::scene() {
    return SceneHolding<MainMenuScreen>();
}

// A false return means a part the handlers or the fitting rely on could not be made. The backdrop
// and logo are not checked here, so the screen still opens without them, and FitToScreen has to
// allow for a null logo_.
bool MainMenuScreen::init() {
    setBackKeyEnabled(true);

    AddBackdrop(*this, "background.png", 0);
    logo_ = AddStillImageAt(*this, "logo.png", 451, 133, 0, {20.f, 20.f});
    if (!BuildStand() || !BuildLayerButtons()) {
        return false;
    }
    AddContactLine();
    if (!BuildPromoPanel()) {
        return false;
    }
    // Needs stand_, facebook_ and contact_ set: they are used there without a null check.
    FitToScreen();
    return true;
}

void MainMenuScreen::AddContactLine() {
    auto contact = engine::Label::create(std::string("reach us: ") + kMakerWebAddress + " ",
                                         kContactFont, clsMain::GetFontScaleValue(125));
    contact->setScale(clsMain::GetPictureScale());
    // The layer owns the label from here on; contact_ is a plain pointer that stays good while the
    // label remains a child.
    contact_ = addChild(std::move(contact), 1);
}

void MainMenuScreen::FitToScreen() {
    const engine::Vec2 origin = clsMain::GetOrigin();
    const engine::Size visible = clsMain::GetVisibleSize();
    const engine::Rect room = VisibleRoom(kEdgeMargin);

    // The stand's buttons form a column. Too tall for the screen, the stand and its buttons
    // shrink about the screen's bottom-right corner and then move into the room; the stand's
    // plain top band may run off the top of the screen.
    engine::Rect column = WorldRect(*stand_->children().front()->children().front());
    // The rectangle starts from the first item of the stand's first child, so the stand must
    // already have its buttons. TELL A FRIEND is also a child of the stand, so the column reaches
    // below the stand's own picture.
    for (engine::Node* menu : stand_->children()) {
        for (engine::Node* item : menu->children()) {
            column = UnionOf(column, WorldRect(*item));
        }
    }
    const engine::Vec2 corner{origin.x + visible.width, origin.y};
    const GroupFit standFit = FitGroup(column, corner, room);
    ApplyFit(*stand_, standFit, corner);
    // Only x is wanted, so the column's left edge goes through the same fit with a dummy y of 0.
    // The stand's own edge is measured afresh afterwards, which is why ApplyFit comes first.
    const float columnLeft = standFit.apply(corner, {column.minX(), 0.f}).x - kEdgeMargin;
    const float standLeft = WorldRect(*stand_).minX() - kEdgeMargin;

    // The contact line keeps its height at the top but stands clear of the stand: its right
    // end meets the stand's left edge, and a line longer than the room left there shrinks.
    const engine::Size lineRoom{standLeft - room.minX(), visible.height};
    FitLabel(*contact_, lineRoom);
    const engine::Size line = contact_->contentSize();
    // The content size ignores scale, so the width on screen has to be taken after FitLabel has
    // settled the scale.
    const float lineWidth = line.width * contact_->scaleX();
    contact_->setPosition(
        std::min(origin.x + visible.width - lineWidth * 0.6f, standLeft - lineWidth * 0.5f),
        origin.y + visible.height - line.height * 0.5f * contact_->scaleY());
    // Measured after the move, because the logo's ceiling below depends on where the line ended
    // up.
    const engine::Rect lineRect = WorldRect(*contact_);

    // The logo keeps its top-left corner where it is clear of the contact line, the share
    // button and the column; otherwise it shrinks about that corner and moves down.
    if (logo_ != nullptr) {
        const engine::Rect logo = WorldRect(*logo_);
        const float top = std::min(origin.y + visible.height, lineRect.minY() - kEdgeMargin);
        const float bottom = WorldRect(*facebook_).maxY() + kEdgeMargin;
        // The room runs from above the share button to below the contact line. Its right side is
        // the column of buttons, not the stand's picture, so the logo may overlap the stand's edge
        // but not its buttons.
        const engine::Rect logoRoom{room.minX(), bottom, columnLeft - room.minX(), top - bottom};
        const engine::Vec2 topLeft{logo.minX(), logo.maxY()};
        ApplyFit(*logo_, FitGroup(logo, topLeft, logoRoom), topLeft);
    }

    if (promoPanel != nullptr) {
        const engine::Rect panel = WorldRect(*promoPanel);
        // The panel's own position is the fixed point of the fit, so shrinking happens about the
        // place where it was put.
        ApplyFit(*promoPanel, FitGroup(panel, promoPanel->position(), room),
                 promoPanel->position());
    }
}

bool MainMenuScreen::BuildStand() {
    engine::Sprite* stand = AddStillImage(*this, "stand.png", 246, 425, 0);
    if (stand == nullptr) {
        return false;
    }
    const engine::Vec2 origin = clsMain::GetOrigin();
    const engine::Size visible = clsMain::GetVisibleSize();
    const engine::Size size = stand->contentSize();
    // Sizes are unscaled, hence the factors. At scale 1 a stand 246 wide and 425 high has its
    // centre 147.6 from the right edge and 318.75 above the bottom, which leaves 24.6 free at the
    // right and 106.25 below for TELL A FRIEND.
    stand->setPosition(origin.x + visible.width - size.width * 0.6f * stand->scaleX(),
                       origin.y + size.height * 0.75f * stand->scaleY());
    stand_ = stand;

    struct StandButton {
        const char* image;
        void (MainMenuScreen::*handler)(MenuItem*);
        // A share of the stand's height measured from its bottom: 0.8 on a stand 425 high is 340.
        float y;
    };
    const StandButton buttons[] = {
        {"play.png", &MainMenuScreen::playSelected, 0.8f},
        {"settings_button_main.png", &MainMenuScreen::settingsSelected, 0.54f},
        {"controls_button_main.png", &MainMenuScreen::controlsSelected, 0.35f},
        {"howtoplay_button_main.png", &MainMenuScreen::howtoplaySelected, 0.15f},
    };
    for (const StandButton& b : buttons) {
        // The handler is copied into the callback because the table is local and is gone by the
        // time a button is pressed.
        MenuItem* item = AddButton(
            *stand, b.image, [this, h = b.handler](MenuItem* sender) { (this->*h)(sender); }, 1);
        if (item == nullptr) {
            return false;
        }
        // These are the stand's own units, so the picture scale is left out; the stand's scale
        // already carries its children.
        item->setPosition(size.width * 0.5f, size.height * b.y);
    }

    MenuItem* tell = AddButton(
        *stand, "tellafriend.png", [this](MenuItem* sender) { tellafriend(sender); }, 1);
    if (tell == nullptr) {
        return false;
    }
    // A negative y hangs the button under the stand, while as a child it still moves and shrinks
    // with it in FitToScreen.
    tell->setPosition(size.width * 0.5f, -0.5f * tell->contentSize().height);
    auto label = engine::Label::create("TELL A FRIEND", clsMain::GetFontName(),
                                       clsMain::GetFontScaleValue(175), kYellow);
    label->setPosition(tell->contentSize().width * 0.5f, tell->contentSize().height * 0.5f);
    // The label keeps clear of the button's rounded ends.
    FitLabel(*label, {tell->contentSize().width * kLabelShare, tell->contentSize().height});
    tell->addChild(std::move(label), 1);
    return true;
}

// These buttons sit directly on the layer, with no scaled parent, so the picture scale goes into
// both their size and their offsets.
bool MainMenuScreen::BuildLayerButtons() {
    const float u = clsMain::GetPictureScale();
    const engine::Vec2 origin = clsMain::GetOrigin();

    MenuItem* facebook = AddButton(
        *this, "facebookButton.png", [this](MenuItem* sender) { shareScoreToFB(sender); }, 1);
    if (facebook == nullptr) {
        return false;
    }
    facebook->setScale(u);
    // Kept because its top edge is the lowest the logo may reach.
    facebook_ = facebook;
    facebook->setPosition(origin.x + facebook->contentSize().width * 1.25f * u,
                          origin.y + facebook->contentSize().height * 3.f * u);

    MenuItem* newGame = AddButton(
        *this, "newgame.png", [this](MenuItem* sender) { moreAppsWeb(sender); }, 1);
    if (newGame == nullptr) {
        return false;
    }
    const engine::Size size = newGame->contentSize();
    newGame->setScale(u);
    newGame->setPosition(origin.x + size.width * 0.55f * u, origin.y + size.height * 0.55f * u);
    auto label = engine::Label::create("NEW GAME", clsMain::GetFontName(),
                                       clsMain::GetFontScaleValue(120), kYellow);
    FitLabel(*label, {size.width * kLabelShare, size.height});
    // Places the label's top at the button's top edge. It uses the label's scale, so FitLabel has
    // to come first.
    label->setPosition(size.width * 0.5f,
                       size.height - label->contentSize().height * 0.5f * label->scaleY());
    newGame->addChild(std::move(label), 1);
    return true;
}

// A null panel fails init, which is why the press handlers can read promoPanel without checking
// it.
bool MainMenuScreen::BuildPromoPanel() {
    promoPanel = PromoPanel::Add(
        *this, 10, [this](MenuItem* sender) { CloseAd(sender); },
        [this](MenuItem* sender) { MoreFromZorvu(sender); },
        [this](MenuItem* sender) { Ad1Click(sender); });
    return promoPanel != nullptr;
}

void MainMenuScreen::playSelected(MenuItem*) {
    // The check stands before the sound, so a press on a covered button is silent as well as
    // without effect. The other menu handlers follow the same order.
    if (promoPanel->isVisible()) {
        return;
    }
    clsMain::PlayButtonSound();
    FadeToScreen(ScreenName::WorldSelection, kFade);
}

void MainMenuScreen::settingsSelected(MenuItem*) {
    if (promoPanel->isVisible()) {
        return;
    }
    clsMain::PlayButtonSound();
    FadeToScreen(ScreenName::Options, kFade);
}

void MainMenuScreen::controlsSelected(MenuItem*) {
    if (promoPanel->isVisible()) {
        return;
    }
    clsMain::PlayButtonSound();
    FadeToScreen(ScreenName::Controls, kFade);
}

void MainMenuScreen::howtoplaySelected(MenuItem*) {
    if (promoPanel->isVisible()) {
        return;
    }
    clsMain::PlayButtonSound();
    FadeToScreen(ScreenName::howToPlay, kFade);
}

void MainMenuScreen::tellafriend(MenuItem*) {
    // Under the promotion it is covered, as every other button of the menu is.
    if (promoPanel->isVisible()) {
        return;
    }
    clsMain::PlayButtonSound();
    HandleApp::MailUs();
}

void MainMenuScreen::shareScoreToFB(MenuItem*) {
    if (promoPanel->isVisible()) {
        return;
    }
    clsMain::PlayButtonSound();
    HandleApp::AppPageInFacebook();
}

void MainMenuScreen::moreAppsWeb(MenuItem*) {
    if (promoPanel->isVisible()) {
        return;
    }
    clsMain::PlayButtonSound();
    // From now on the visibility checks in the menu handlers hold their buttons back, until
    // CloseAd or the back key ends it.
    promoPanel->setVisible(true);
}

// The panel's own three handlers have no visibility check, since they are meant to work while it
// is open.
void MainMenuScreen::CloseAd(MenuItem*) {
    PromoPanel::Close(promoPanel);
}

void MainMenuScreen::MoreFromZorvu(MenuItem*) {
    PromoPanel::OpenMakersPage();
}

void MainMenuScreen::Ad1Click(MenuItem*) {
    PromoPanel::OpenAdvertisedApp();
}

namespace {

// One question shared by all instances of the screen. Being a local static, it is created on first
// use, so it can be set before any screen exists and it outlasts the screens.
std::function<bool()>& quitConfirmation() {
    static std::function<bool()> ask;
    return ask;
}

}  // namespace

void MainMenuScreen::SetQuitConfirmation(std::function<bool()> ask) {
    quitConfirmation() = std::move(ask);
}

void MainMenuScreen::onBackKey() {
    if (promoPanel->isVisible()) {
        promoPanel->setVisible(false);
        return;
    }
    // An empty function counts as false, so it is not called, which would throw, and the code goes
    // on to quit. A question answered with false leaves the screen as it is.
    if (const std::function<bool()>& ask = quitConfirmation(); ask && !ask()) {
        return;
    }
    engine::Director::instance().end();
}
