/*
 * Turns a drive into lines of key events and turns such lines back into the controls held in each
 * frame. Writing compares neighbouring frames and puts out only what changed; reading does the
 * reverse, carrying the held state forward over the frames between two events. Both directions
 * share one key table and one frame offset, so the names and numbering agree.
 */
#include "KeyScript.h"

#include <sstream>

namespace {

// Five seconds at 60 frames a second.
constexpr int kResultFrames = 300;

struct KeyName {
    HeldControls bit;
    const char* name;
};
constexpr KeyName kKeys[] = {{kForward, "up"}, {kBack, "down"}, {kLeft, "left"}, {kRight, "right"}};

}  // namespace

std::string writeKeyScript(const Drive& drive, const std::string& heading,
                           const std::string& button, int tapFrame) {
    std::ostringstream out;
    std::istringstream lines(heading);
    for (std::string line; std::getline(lines, line);) {
        out << "# " << line << "\n";
    }
    if (!button.empty()) {
        out << kFramesBeforeLevel + tapFrame << " tap @" << button << "\n";
    }
    HeldControls before = 0;
    const int count = static_cast<int>(drive.frames.size());
    // Runs one step past the last frame, where nothing counts as held, so keys still down get
    // their release. With startFrame 10 and frames {1, 1, 5}, up is pressed at 10, left at 12,
    // both are released at 13, and quit comes at 313.
    for (int k = 0; k <= count; ++k) {
        const HeldControls now = k < count ? drive.frames[k] : 0;
        const int frame = kFramesBeforeLevel + drive.startFrame + k;
        for (const KeyName& key : kKeys) {
            if ((before & key.bit) != (now & key.bit)) {
                out << frame << " key " << key.name << ((now & key.bit) ? " press" : " release")
                    << "\n";
            }
        }
        before = now;
    }
    // Time for the car to roll to a stop and for the result to count up before the run ends.
    out << kFramesBeforeLevel + drive.startFrame + count + kResultFrames << " quit\n";
    return out.str();
}

bool readKeyScript(const std::string& text, std::vector<HeldControls>& heldByFrame,
                   std::string& error) {
    heldByFrame.clear();
    std::istringstream lines(text);
    HeldControls held = 0;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        long frame = -1;
        std::string kind, name, action, extra;
        words >> frame >> kind;
        if (kind == "quit") {
            break;
        }
        if (kind == "tap") {
            // The program taps the image; played here, the level's own panel takes it.
            words >> name;
            if (name.size() < 2 || name[0] != '@' || words >> extra) {
                error = "line " + std::to_string(number) + ": " + line;
                return false;
            }
            continue;
        }
        words >> name >> action;
        const bool more = static_cast<bool>(words >> extra);
        const KeyName* key = nullptr;
        for (const KeyName& k : kKeys) {
            if (name == k.name) {
                key = &k;
            }
        }
        const long at = frame - kFramesBeforeLevel;
        // Events may share a frame but not go back: the size of heldByFrame is the frame of the
        // last event accepted.
        if (frame < 0 || kind != "key" || key == nullptr ||
            (action != "press" && action != "release") || more || at < 0 ||
            at < static_cast<long>(heldByFrame.size())) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
        // Fills the frames since the last event with the state before this one. Up pressed at 10
        // and released at 13 gives ten zeros, then three entries of 1.
        heldByFrame.resize(static_cast<size_t>(at), held);
        held = action == "press" ? (held | key->bit) : (held & ~key->bit);
    }
    // The state after the last event gets one entry, so even a script without key events yields
    // one frame.
    heldByFrame.push_back(held);
    return true;
}
