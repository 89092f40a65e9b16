#include "WorkerCount.h"

#include <algorithm>
#include <charconv>

namespace {

// A whole positive number filling all of `text`, or 0.
int positive(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

// make's job count in MAKEFLAGS ("s -j4 --jobserver-auth=3,4"); -1 for a bare -j, which sets
// no limit; 1 when make was given none, as it then runs one job at a time; 0 when the count
// cannot be read.
int makeJobs(std::string_view flags) {
    int jobs = 1;
    while (!flags.empty()) {
        const size_t start = flags.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        flags.remove_prefix(start);
        const size_t end = std::min(flags.find(' '), flags.size());
        const std::string_view word = flags.substr(0, end);
        flags.remove_prefix(end);
        if (word == "-j" || word == "--jobs") {
            jobs = -1;
        } else if (word.starts_with("--jobs=")) {
            jobs = positive(word.substr(7));
        } else if (word.starts_with("-j")) {
            jobs = positive(word.substr(2));
        }
    }
    return jobs;
}

}  // namespace

int workerCount(int asked, const BuildJobs& build, int cores) {
    cores = std::max(cores, 1);
    if (asked > 0) {
        return asked;
    }
    if (const int told = positive(build.solverJobs); told > 0) {
        return told;
    }
    if (const int jobs = build.makeFlags ? makeJobs(*build.makeFlags) : 0; jobs != 0) {
        return jobs > 0 ? jobs : cores;
    }
    if (const int level = positive(build.parallelLevel); level > 0) {
        return level;
    }
    return cores;
}
