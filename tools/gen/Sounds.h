#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gen {

// One sound of the pack, synthesised: its name under the resource directory and its samples.
struct SoundJob {
    std::string name;
    std::function<std::vector<float>()> make;
};

std::vector<SoundJob> soundJobs();

}  // namespace gen
