#pragma once

// Calls into the app's Java activity: each looks up a static method taking one string and
// calls it; a method that cannot be found makes the call do nothing.
extern "C" {
void openURLJNI(const char* url);
void mailUsJNI(const char* text);
void sendEmailComposerJNI(const char* text);
void copyToClipboardJNI(const char* text);
void openAddJNI();
// Asks the app to vibrate for the given milliseconds (decimal text); an app without the
// method keeps working and nothing happens.
void vibrateJNI(const char* milliseconds);
}

// The Java class that carries the static methods, and their common signature.
inline constexpr const char* kJavaActivityClass = "com/velmora/game/VelmoraActivity";
inline constexpr const char* kJavaStringMethodSignature = "(Ljava/lang/String;)V";
