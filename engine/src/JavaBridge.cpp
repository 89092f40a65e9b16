/*
 * Looks up and calls static Java methods that take a string, through JNI when a VM is attached and
 * through registered C++ handlers when none is. A caller first finds a method by class, name and
 * signature, then passes the result to the call. Class references are cached between look-ups and
 * dropped when another VM is attached. Java exceptions are cleared here, so none is left pending
 * for the caller's next JNI call.
 */
#include "engine/JavaBridge.h"

#include <utility>

#include "engine/Log.h"

#ifdef VELMORA_HAVE_JNI
#include <jni.h>
#endif

namespace engine {

namespace {

#ifdef VELMORA_HAVE_JNI
// A JNIEnv belongs to one thread, so it is asked for at each use, never stored. A thread the VM
// does not know yet is attached first; null means no environment could be had.
JNIEnv* threadEnv(void* vm) {
    auto* javaVm = static_cast<JavaVM*>(vm);
    JNIEnv* env = nullptr;
    const jint state = javaVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        if (javaVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            return nullptr;
        }
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return env;
}

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    env->ExceptionClear();
    return true;
}
#endif

}  // namespace

JavaBridge& JavaBridge::instance() {
    static JavaBridge bridge;
    return bridge;
}

void JavaBridge::attachVm(void* javaVm) {
#ifdef VELMORA_HAVE_JNI
    // Global references belong to the VM that made them, so they are deleted through the old VM
    // before vm_ changes. A StaticMethod found earlier carries such a reference and must be looked
    // up again after the switch.
    if (vm_ != nullptr && javaVm != vm_) {
        if (JNIEnv* env = threadEnv(vm_)) {
            for (auto& [name, ref] : classes_) {
                env->DeleteGlobalRef(static_cast<jobject>(ref));
            }
        }
    }
#endif
    // Attaching the same VM again keeps the cache.
    if (javaVm != vm_) {
        classes_.clear();
    }
    vm_ = javaVm;
}

std::optional<JavaBridge::StaticMethod> JavaBridge::findStaticMethod(
    std::string_view className, std::string_view methodName, std::string_view signature) const {
    StaticMethod method{std::string(className), std::string(methodName), std::string(signature)};
    if (vm_ == nullptr) {
        // With no VM, a method exists if a handler is registered under exactly the same three
        // strings; the result then carries the names without JNI ids.
        for (const Registered& entry : handlers_) {
            if (entry.className == className && entry.methodName == methodName &&
                entry.signature == signature) {
                return method;
            }
        }
        return std::nullopt;
    }
#ifdef VELMORA_HAVE_JNI
    JNIEnv* env = threadEnv(vm_);
    if (env == nullptr) {
        return std::nullopt;
    }
    auto known = classes_.find(method.className);
    if (known == classes_.end()) {
        jclass local = env->FindClass(method.className.c_str());
        // A failed look-up leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        if (clearException(env) || local == nullptr) {
            return std::nullopt;
        }
        // One global reference per class, kept for the VM's life, so repeated look-ups do not
        // pile up references.
        void* global = env->NewGlobalRef(local);
        // The global reference keeps the class now. Local ones are freed by hand because a
        // natively attached thread has no return to Java that would release them.
        env->DeleteLocalRef(local);
        if (clearException(env) || global == nullptr) {
            return std::nullopt;
        }
        known = classes_.emplace(method.className, global).first;
    }
    auto* javaClass = static_cast<jclass>(known->second);
    // The id stays valid while the class is loaded, which the cached global reference ensures.
    jmethodID id =
        env->GetStaticMethodID(javaClass, method.methodName.c_str(), method.signature.c_str());
    if (clearException(env) || id == nullptr) {
        return std::nullopt;
    }
    method.classRef = javaClass;
    method.methodId = reinterpret_cast<void*>(id);
    return method;
#else
    return std::nullopt;
#endif
}

void JavaBridge::callStaticWithString(const StaticMethod& method, std::string_view argument) const {
    if (vm_ == nullptr) {
        for (const Registered& entry : handlers_) {
            if (entry.className == method.className && entry.methodName == method.methodName &&
                entry.signature == method.signature) {
                // The first match ends the search; registerHandler keeps one entry per method, so
                // no second one is passed over.
                entry.handler(std::string(argument));
                return;
            }
        }
        return;
    }
#ifdef VELMORA_HAVE_JNI
    JNIEnv* env = threadEnv(vm_);
    // A method found through the handlers has no JNI ids, so calling it after a VM is attached
    // does nothing.
    if (env == nullptr || method.classRef == nullptr || method.methodId == nullptr) {
        return;
    }
    // NewStringUTF takes modified UTF-8; plain UTF-8 with NULs or characters beyond the BMP
    // would be misread (and aborts a checked VM).
    const std::string text = toModifiedUtf8(argument);
    jstring javaText = env->NewStringUTF(text.c_str());
    if (javaText == nullptr) {
        clearException(env);
        log(LogLevel::Error, "JNI",
            "cannot make a Java string for " + method.className + "." + method.methodName);
        return;
    }
    // The method must return void and take one String, because JNI does not check the arguments
    // against the signature.
    env->CallStaticVoidMethod(static_cast<jclass>(method.classRef),
                              reinterpret_cast<jmethodID>(method.methodId), javaText);
    if (env->ExceptionCheck() == JNI_TRUE) {
        // Describing prints the Java stack trace and has to come before the clear, which discards
        // the exception.
        env->ExceptionDescribe();
        env->ExceptionClear();
        log(LogLevel::Error, "JNI",
            method.className + "." + method.methodName + " threw an exception");
    }
    env->DeleteLocalRef(javaText);
#endif
}

void JavaBridge::registerHandler(std::string className, std::string methodName,
                                 std::string signature, Handler handler) {
    for (Registered& entry : handlers_) {
        if (entry.className == className && entry.methodName == methodName &&
            entry.signature == signature) {
            // Registering the same method again replaces its handler instead of adding a second
            // entry.
            entry.handler = std::move(handler);
            return;
        }
    }
    handlers_.push_back(
        {std::move(className), std::move(methodName), std::move(signature), std::move(handler)});
}

void JavaBridge::clearHandlers() {
    handlers_.clear();
}

}  // namespace engine
