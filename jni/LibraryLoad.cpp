#include <jni.h>

#include "engine/JavaBridge.h"

// The Java VM stays with the engine's bridge for every later call into Java.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JavaBridge::instance().attachVm(vm);
    return JNI_VERSION_1_4;
}
