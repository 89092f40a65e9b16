#include "SystemFont.h"

#include <sys/stat.h>

#include <cctype>

namespace engine {

// A page has no fonts of its own: the build preloads the file each name the game asks for
// stands for on the build machine as /system-fonts/<name>.ttf, the name in lower case with its
// words joined by "-" ("Arial Bold" is arial-bold.ttf).
std::string systemFontFile(std::string_view name) {
    std::string file = "/system-fonts/";
    bool gap = false;
    for (const char c : name) {
        if (c == ' ') {
            gap = true;
            continue;
        }
        // Only letters and digits: a name never reaches outside the folder.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            continue;
        }
        if (gap && file.back() != '/') {
            file += '-';
        }
        gap = false;
        file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    file += ".ttf";
    struct stat info {};
    return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? file : std::string();
}

}  // namespace engine
