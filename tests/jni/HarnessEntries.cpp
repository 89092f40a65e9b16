// Natives of the Java harness (com.velmora.game.HarnessProbe), in a library of their own beside
// libvelmora.so: they make the game reach out as its buttons do and read back what it did. The
// shipped library never holds them; these resolve every game symbol from it.

#include <jni.h>

#include <string>

#include "JavaText.h"
#include "NativeApp.h"
#include "bridge/HandleApp.h"
#include "bridge/NativeBridge.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LoadingScreen.h"
#include "menus/CarouselScreen.h"
#include "menus/MainMenuScreen.h"
#include "menus/layout/ScreenRules.h"
#include "menus/layout/ScreenSkips.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"
#include "shell/StartupNotice.h"

namespace {

const engine::Scene* RunningScene() {
    return NativeApp::Running() ? engine::Director::instance().runningScene() : nullptr;
}

bool ShowsNotice() {
    const engine::Scene* scene = RunningScene();
    if (scene == nullptr) {
        return false;
    }
    for (const engine::Node* child : scene->children()) {
        if (dynamic_cast<const StartupNotice*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

bool ShowsMainMenu() {
    const engine::Scene* scene = RunningScene();
    return scene != nullptr && !scene->children().empty() &&
           dynamic_cast<const MainMenuScreen*>(scene->children().front()) != nullptr;
}

// The running screen checked by the layout tests' rules (the level's map and a carousel's side
// pages left out, as those tests leave them out).
std::string LayoutFaults() {
    const engine::Scene* scene = RunningScene();
    if (scene == nullptr || scene->children().empty()) {
        return "no screen is running";
    }
    engine::Node* layer = scene->children().front();
    ScreenCheck check;
    if (const GamePlay* level = GamePlay::Current()) {
        check = WithoutMap(level->mapNode);
    } else if (auto* carousel = dynamic_cast<CarouselScreen*>(layer)) {
        check = CentrePageOnly(carousel->carousel());
    }
    check.root = scene;
    check.visible = VisibleRect::getVisibleRect();
    std::string faults;
    for (const std::string& fault : CheckScreen(check)) {
        faults += fault + "\n";
    }
    return faults;
}

}  // namespace

extern "C" {

// "" when every button and label of the running screen is on the screen, reachable and clear
// of its neighbours; else one line per broken rule.
JNIEXPORT jstring JNICALL Java_com_velmora_game_HarnessProbe_nativeTestLayoutFaults(JNIEnv* env,
                                                                                    jobject) {
    return env->NewStringUTF(LayoutFaults().c_str());
}

JNIEXPORT void JNICALL Java_com_velmora_game_HarnessProbe_nativeTestOpenUrl(JNIEnv* env, jobject,
                                                                            jstring address) {
    HandleApp::OpenBrowser(FromJava(env, address));
}

JNIEXPORT void JNICALL Java_com_velmora_game_HarnessProbe_nativeTestMailUs(JNIEnv*, jobject) {
    HandleApp::MailUs();
}

JNIEXPORT void JNICALL
Java_com_velmora_game_HarnessProbe_nativeTestPostToFacebook(JNIEnv* env, jobject, jstring caption) {
    HandleApp::PostToFacebook(FromJava(env, caption));
}

// The bridge functions the game never calls, to show a Java side without them is harmless.
JNIEXPORT void JNICALL Java_com_velmora_game_HarnessProbe_nativeTestUnusedBridge(JNIEnv* env,
                                                                                 jobject,
                                                                                 jstring text) {
    const std::string argument = FromJava(env, text);
    sendEmailComposerJNI(argument.c_str());
    copyToClipboardJNI(argument.c_str());
    openAddJNI();
}

// The last frame drawn, as a PNG file; false when nothing was drawn or the file cannot be made.
JNIEXPORT jboolean JNICALL Java_com_velmora_game_HarnessProbe_nativeTestSaveFrame(JNIEnv* env,
                                                                                  jobject,
                                                                                  jstring path) {
    const engine::Renderer* renderer =
        NativeApp::Running() ? engine::Director::instance().renderer() : nullptr;
    return renderer != nullptr && renderer->saveFrame(FromJava(env, path)) ? JNI_TRUE : JNI_FALSE;
}

// Opens a level directly, as a run that names one does: through the loading screen, whose label
// then gets one frame.
JNIEXPORT void JNICALL Java_com_velmora_game_HarnessProbe_nativeTestOpenLevel(JNIEnv* env, jobject,
                                                                              jint world,
                                                                              jint level,
                                                                              jstring driveIn) {
    clsMain::SetCurrentWorld(world);
    clsMain::SetCurrentLevel(level);
    clsMain::SetCurrentDriveIn(FromJava(env, driveIn));
    clsMain::SetLoadKey("GamePlay");
    engine::Director::instance().replaceScene(LoadingScreen::sceneAtOnce());
}

// "launches=1 restores=0 frames=120 steps=60 dropped=0.000000 animating=1 paused=0 renderer=1
// levelTime=-1 fingers=0" (dropped: seconds let go after stalls; levelTime: the running level's
// clock, -1 outside a level; fingers: touches the game holds down)
JNIEXPORT jstring JNICALL Java_com_velmora_game_HarnessProbe_nativeTestState(JNIEnv* env, jobject) {
    // Once the activity has ended no game runs: nothing is drawn, animated or held down.
    engine::Director* director = NativeApp::Running() ? &engine::Director::instance() : nullptr;
    const GamePlay* level = GamePlay::Current();
    const std::string state =
        "launches=" + std::to_string(NativeApp::LaunchCount()) +
        " restores=" + std::to_string(NativeApp::RestoreCount()) +
        " frames=" + std::to_string(director ? director->frameCount() : 0) +
        " steps=" + std::to_string(NativeApp::StepCount()) +
        " dropped=" + std::to_string(NativeApp::DroppedSeconds()) +
        " animating=" + (director && director->isAnimating() ? "1" : "0") +
        " paused=" + (director && director->isPaused() ? "1" : "0") +
        " renderer=" + (director && director->renderer() != nullptr ? "1" : "0") +
        " store=" + (engine::SettingsStore::instance().isOpen() ? "1" : "0") +
        " notice=" + (ShowsNotice() ? "1" : "0") +
        " levelTime=" + std::to_string(level ? level->levelTime : -1.f) +
        " fingers=" + std::to_string(director ? director->input().activeTouches().size() : 0) +
        " scaleW=" + std::to_string(clsMain::GetCurrentScaleWidth()) +
        " scaleH=" + std::to_string(clsMain::GetCurrentScaleHeight()) + " screen=" +
        (level             ? "level"
         : ShowsMainMenu() ? "menu"
                           : "other");
    return env->NewStringUTF(state.c_str());
}
}
