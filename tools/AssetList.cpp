/*
 * Builds the lists of file names that a content pack must hold. Three hand-kept lists, of buttons,
 * still images and sounds, are the base. requiredImages joins the two image lists and adds a
 * pressed image for each button, and requiredFiles adds the sounds, the font, the catalogue and
 * the level files to that. The hand-kept lists are made once and returned by reference, while the
 * joined ones are built anew at each call.
 */
#include "AssetList.h"

#include "services/PressedImage.h"

namespace content {

// The number is written without padding, so 7 gives "levelXMLFiles/level7.xml". It is one count
// through all the worlds, 1 to 60, and does not start again at each world.
std::string levelFile(int n) {
    return "levelXMLFiles/level" + std::to_string(n) + ".xml";
}

// Name only the unpressed image here, since requiredImages works out the pressed one. Nothing
// removes duplicates, so a name also put into stillImages() would be asked for twice.
const std::vector<std::string>& buttonImages() {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = {
        // main menu and its promotion panel
        "play.png", "settings_button_main.png", "controls_button_main.png",
        "howtoplay_button_main.png", "tellafriend.png", "facebookButton.png", "newgame.png",
        "more_from_zorvu.png", "googleplay.png",
        // carousel, world, mode and level selection
        "arrowleft.png", "arrowright.png", "world1Sub.png", "world2Sub.png", "world3Sub.png",
        "backWorldSelection.png", "day.png", "night.png", "levelObject.png",
        "backLevelSelection.png",
        // settings, controls and how-to-play screens
        "musicon.png", "musicoff.png", "fxon.png", "fxoff.png", "lefthanded_off.png",
        "lefthanded_on.png", "backSettingsScreen.png", "backControlsScreen.png",
        "backHowToPlay.png",
        // level HUD, pause layer and panels
        "leverStatus_helpBG.png", "resumeInPause.png", "retryInPause.png", "music_on_pause.png",
        "music_off_pause.png", "fx_on_pause.png", "fx_off_pause.png", "exitInPause.png",
        "rate_pause.png", "menuInLevelFailed.png", "retryInLevelFailed.png", "dontAskBtn.png",
        "notNowBtn.png", "levelComplete_next.png", "levelComplete_retry.png",
        "levelComplete_menu.png"};
    return names;
}

// No pressed image is asked for with these, so a picture that becomes a button has to move to
// buttonImages(). The catalogue check puts together the names of the three damaged car images by
// number, so renaming them here means changing them there too.
const std::vector<std::string>& stillImages() {
    static const std::vector<std::string> names = {
        // full screens
        "intro.png", "background.png", "bgWorldSelection.png", "PlayMode.png",
        "backgroundLevelScreen.png", "bgSettings.png", "controlsBG.png", "howToPlayBG.png",
        // titles, panels and menu decorations
        "logo.png", "stand.png", "alert1.png", "close_icon.png", "worldtext.png", "levelText.png",
        "SettingsText.png", "controlsText.png", "howToPlayText.png", "subBGSettingsScreen.png",
        "controlsFrame.png", "controlsFrameLeft.png", "howToPlayFrame.png", "world.png",
        "world4Sub.png", "worldLocked.png", "worldStatus.png", "totalWorldStatus.png",
        "starYellow.png", "starBlack.png", "lock.png", "lockShadow.png",
        // level HUD and controls
        "levelStatusBG.png", "levelStatusHelp.png", "levelStatusPause.png", "levelDataCarBG.png",
        "levelDataCarBase.png", "levelDataCar.png", "levelDataLevelBG.png", "accBase.png",
        "accObject.png", "steerObject.png", "helpForPedal.png", "helpForPark.png",
        "helpForSteer.png", "crashShadow.png", "crashObj.png", "lotMarker.png",
        // pause layer and in-level panels
        "pauseBG.png", "highScoreBGInPause.png", "levelFailed.png", "rateusBG.png",
        "levelComplete_shadow.png", "levelComplete_BG.png", "levelComplete_star.png",
        "levelComplete_star_dim.png", "cool.png", "awesome.png", "perfect.png",
        "levelComplete_highScore.png",
        // the car and the night
        "carlight.png", "nightLight.png", "carTexture/wheel.png",
        "carTexture/damaged/Model1_Green_1.png", "carTexture/damaged/Model1_Green_2.png",
        "carTexture/damaged/Model1_Green_3.png"};
    return names;
}

std::vector<std::string> requiredImages() {
    // This has to be a copy: bound as a reference it would not compile against the const list, and
    // the shared list must not grow with each call. The result holds the stills first, then each
    // button directly followed by its pressed image.
    std::vector<std::string> all = stillImages();
    for (const std::string& button : buttonImages()) {
        all.push_back(button);
        all.push_back(PressedImageOf(button));
    }
    return all;
}

// The names carry their "sound/" folder, because they are joined with the images and the rest into
// one list of paths under the resource directory.
const std::vector<std::string>& requiredSounds() {
    static const std::vector<std::string> names = {
        "sound/BGMusic.ogg",      "sound/bgw.ogg",         "sound/bgwNight.ogg",
        "sound/final_winner.ogg", "sound/carSound.ogg",    "sound/gameOver.ogg",
        "sound/sfx_scroll3.ogg",  "sound/engineStart.ogg", "sound/sfx_star1.ogg",
        "sound/sfx_star2.ogg",    "sound/sfx_star3.ogg",   "sound/crash.ogg",
        "sound/ButtonSound.ogg",  "sound/nearBeep.ogg"};
    return names;
}

// Textures under kLevelTextureDir are not in this list. Their names stand in the catalogue's
// definitions, and the catalogue check looks each one up from there.
std::vector<std::string> requiredFiles() {
    std::vector<std::string> all = requiredImages();
    const auto& sounds = requiredSounds();
    all.insert(all.end(), sounds.begin(), sounds.end());
    all.push_back(kFontFile);
    all.push_back(kCatalogueFile);
    // Levels count from 1 and the last is included: 3 worlds of 20 levels give level1.xml to
    // level60.xml.
    for (int n = 1; n <= kLevelCount; ++n) {
        all.push_back(levelFile(n));
    }
    return all;
}

}  // namespace content
