// The natives of com.velmora.game.VelmoraRenderer: surface, frames, input and lifecycle.
//
// Threads: the app calls every native here on its GL thread, except the four touch natives and
// the back key, which it may call from any thread (an app may deliver input on its UI thread).
// Those only queue the event, under the input queue's lock; the next frame on the GL thread
// hands it to the game, which itself never leaves the GL thread.

#include <jni.h>

#include <string>

#include "JavaText.h"
#include "NativeApp.h"
#include "engine/Geometry.h"
#include "engine/InputDispatcher.h"

namespace {

engine::Vec2 Pixel(jfloat x, jfloat y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeSetPaths(JNIEnv* env, jobject,
                                                                            jstring assetRoot,
                                                                            jstring dataDir) {
    NativeApp::SetPaths(FromJava(env, assetRoot), FromJava(env, dataDir));
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeInit(JNIEnv*, jobject,
                                                                        jint width, jint height) {
    NativeApp::SurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeRender(JNIEnv*, jobject) {
    NativeApp::DrawFrame();
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeTouchesBegin(JNIEnv*, jobject,
                                                                                jint id, jfloat x,
                                                                                jfloat y) {
    NativeApp::QueueInput(
        [&](engine::InputDispatcher& input) { input.touchBegan(id, Pixel(x, y)); });
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeTouchesMove(JNIEnv*, jobject,
                                                                               jint id, jfloat x,
                                                                               jfloat y) {
    NativeApp::QueueInput(
        [&](engine::InputDispatcher& input) { input.touchMoved(id, Pixel(x, y)); });
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeTouchesEnd(JNIEnv*, jobject,
                                                                              jint id, jfloat x,
                                                                              jfloat y) {
    NativeApp::QueueInput(
        [&](engine::InputDispatcher& input) { input.touchEnded(id, Pixel(x, y)); });
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeTouchesCancel(JNIEnv*, jobject,
                                                                                 jint id, jfloat x,
                                                                                 jfloat y) {
    NativeApp::QueueInput(
        [&](engine::InputDispatcher& input) { input.touchCancelled(id, Pixel(x, y)); });
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeBackKey(JNIEnv*, jobject) {
    NativeApp::QueueInput([](engine::InputDispatcher& input) { input.backKey(); });
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeOnPause(JNIEnv*, jobject) {
    NativeApp::Pause();
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeOnResume(JNIEnv*, jobject) {
    NativeApp::Resume();
}

JNIEXPORT void JNICALL Java_com_velmora_game_VelmoraRenderer_nativeOnDestroy(JNIEnv*, jobject) {
    NativeApp::Destroy();
}

JNIEXPORT jboolean JNICALL Java_com_velmora_game_VelmoraRenderer_nativeHasEnded(JNIEnv*, jobject) {
    return NativeApp::HasEnded() ? JNI_TRUE : JNI_FALSE;
}
}
