// Kills processes that save progress through the game's own functions at random moments, three
// at a time on one data folder, then checks that every step a process reported as done is in
// the store, that nothing is there no step wrote, and that the store opens clean.
//
//   store_durability [--kills N] [--workers W] [--seed S] [--dir FOLDER]
//
// Exit code 0 when every check held, 1 when one failed, 2 for a bad command line.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DurabilitySteps.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

struct Options {
    int kills = 60;
    int workers = 3;
    unsigned seed = 1;
    std::string dir;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        char* end = nullptr;
        const long number = std::strtol(value, &end, 10);
        const bool isNumber = *value != '\0' && *end == '\0' && number > 0 && number < 1000000;
        if (name == "--dir") {
            options.dir = value;
        } else if (isNumber && name == "--kills") {
            options.kills = static_cast<int>(number);
        } else if (isNumber && name == "--workers") {
            options.workers = static_cast<int>(number);
        } else if (isNumber && name == "--seed") {
            options.seed = static_cast<unsigned>(number);
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

// One worker process: opens the store and saves step after step from first on, writing each
// step's number to the pipe once the game's functions have returned. Any line the store logs is
// a failure: it means a value may not have reached the file.
[[noreturn]] void work(const std::string& dir, int worker, int workers, int first, int ackPipe) {
    engine::setLogSink([](engine::LogLevel, std::string_view tag, std::string_view message) {
        std::fprintf(stderr, "worker: %.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(message.size()), message.data());
        std::_Exit(4);
    });
    if (!engine::SettingsStore::instance().open(dir)) {
        std::_Exit(3);
    }
    for (int step = first;; ++step) {
        durability::save(durability::stepOf(worker, workers, step));
        if (!engine::SettingsStore::instance().isOpen()) {
            std::_Exit(5);
        }
        if (write(ackPipe, &step, sizeof step) != sizeof step) {
            std::_Exit(6);
        }
    }
}

struct Worker {
    pid_t pid = -1;
    int pipe = -1;
    int nextStep = 0;
};

class Run {
public:
    explicit Run(const Options& options)
        : options_(options),
          random_(options.seed),
          ledger_(options.workers),
          workers_(static_cast<size_t>(options.workers)) {}

    bool go() {
        for (int w = 0; w < options_.workers; ++w) {
            start(w);
        }
        std::uniform_int_distribution<int> pick(0, options_.workers - 1);
        std::uniform_int_distribution<int> pause(0, 80);
        for (int kill = 0; kill < options_.kills && failures_.empty(); ++kill) {
            collectFor(std::chrono::milliseconds(pause(random_)));
            const int w = pick(random_);
            stop(w);
            // A lost record shows at once; later steps may write the level again.
            if (failures_.empty()) {
                failures_ = ledger_.check(options_.dir, false);
            }
            start(w);
        }
        for (int w = 0; w < options_.workers; ++w) {
            stop(w);
        }
        if (failures_.empty()) {
            failures_ = ledger_.check(options_.dir, true);
        }
        std::printf("%d kills of %d processes on one folder, %d committed steps checked\n",
                    options_.kills + options_.workers, options_.workers, ledger_.committed());
        for (const std::string& failure : failures_) {
            std::printf("FAILED: %s\n", failure.c_str());
        }
        return failures_.empty();
    }

private:
    void start(int w) {
        Worker& worker = workers_[static_cast<size_t>(w)];
        int ends[2];
        if (pipe(ends) != 0) {
            failures_.push_back("no pipe");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            work(options_.dir, w, options_.workers, worker.nextStep, ends[1]);
        }
        close(ends[1]);
        worker.pid = pid;
        worker.pipe = ends[0];
        ledger_.started(w, worker.nextStep);
    }

    // SIGKILL, then every step the process reported before it died.
    void stop(int w) {
        Worker& worker = workers_[static_cast<size_t>(w)];
        kill(worker.pid, SIGKILL);
        int status = 0;
        waitpid(worker.pid, &status, 0);
        while (drain(w)) {
        }
        close(worker.pipe);
        ledger_.killed(w);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            failures_.push_back("worker " + std::to_string(w) + " ended by itself with " +
                                std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
        }
        // The step in flight may or may not have been committed; the next process starts past it.
        worker.nextStep = ledger_.lastDone(w) + 2;
    }

    bool drain(int w) {
        int step = 0;
        if (read(workers_[static_cast<size_t>(w)].pipe, &step, sizeof step) != sizeof step) {
            return false;
        }
        ledger_.done(w, step);
        return true;
    }

    void collectFor(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        std::vector<pollfd> fds;
        for (const Worker& worker : workers_) {
            fds.push_back({worker.pipe, POLLIN, 0});
        }
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return;
            }
            if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) <= 0) {
                continue;
            }
            for (size_t w = 0; w < fds.size(); ++w) {
                if ((fds[w].revents & POLLIN) != 0) {
                    drain(static_cast<int>(w));
                }
            }
        }
    }

    Options options_;
    std::mt19937 random_;
    durability::Ledger ledger_;
    std::vector<Worker> workers_;
    std::vector<std::string> failures_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: store_durability [--kills N] [--workers W] [--seed S] [--dir FOLDER]\n");
        return 2;
    }
    std::string made;
    if (options.dir.empty()) {
        std::string pattern = std::filesystem::temp_directory_path() / "velmora-durability-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            return 1;
        }
        options.dir = made = pattern;
    }
    const bool passed = Run(options).go();
    if (!made.empty() && passed) {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    } else if (!passed) {
        std::printf("store kept in %s\n", options.dir.c_str());
    }
    return passed ? 0 : 1;
}
