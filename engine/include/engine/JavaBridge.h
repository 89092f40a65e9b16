#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Calls static Java methods that take one string. With a Java VM attached it goes through JNI;
// without one it calls the handlers a host registered for (class, method, signature).
class JavaBridge {
public:
    struct StaticMethod {
        std::string className;
        std::string methodName;
        std::string signature;
        void* classRef = nullptr;  // JNI global class reference when a VM is attached
        void* methodId = nullptr;
    };
    using Handler = std::function<void(const std::string& argument)>;

    // Process-wide: the Java VM hands itself to the library once, when the library is loaded.
    static JavaBridge& instance();

    // The JavaVM* handed over by the library's load entry; nullptr detaches.
    void attachVm(void* javaVm);
    bool hasVm() const { return vm_ != nullptr; }

    std::optional<StaticMethod> findStaticMethod(std::string_view className,
                                                 std::string_view methodName,
                                                 std::string_view signature) const;
    void callStaticWithString(const StaticMethod& method, std::string_view argument) const;

    void registerHandler(std::string className, std::string methodName, std::string signature,
                         Handler handler);
    void clearHandlers();

    // UTF-8 as JNI's NewStringUTF reads it: NUL as C0 80, characters beyond U+FFFF as two
    // surrogates, malformed bytes as U+FFFD.
    static std::string toModifiedUtf8(std::string_view utf8);

private:
    struct Registered {
        std::string className, methodName, signature;
        Handler handler;
    };
    void* vm_ = nullptr;
    std::vector<Registered> handlers_;
    // Global class references by class name while a VM is attached.
    mutable std::unordered_map<std::string, void*> classes_;
};

}  // namespace engine
