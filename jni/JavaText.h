#pragma once

#include <jni.h>

#include <string>

// A Java string's text as UTF-8 bytes; "" for null.
inline std::string FromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}
