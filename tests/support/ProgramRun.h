#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

// A sanitizer reserves terabytes of address space up front, so no limit can be set on it.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_RUN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_RUN_SANITIZED 1
#endif
#endif

// One run of a program of the build, as a shell would start it, with what it printed. A run
// that outlasts its time is killed (a program waiting on a FIFO would otherwise hold the test
// for ever), and outside a sanitizer build its address space is held to a few gigabytes, so one
// that reads without bound fails fast instead of filling the machine.
struct ProgramRun {
    int status = -1;  // the exit status; -1 when killed by a signal or by the time limit
    bool timedOut = false;
    std::string out;
    std::string err;
};

inline ProgramRun runProgram(const std::vector<std::string>& arguments, int seconds = 60) {
    int outPipe[2], errPipe[2];
    ProgramRun run;
    if (arguments.empty() || ::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) {
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0) {
#ifndef VELMORA_RUN_SANITIZED
        const rlim_t limit = rlim_t{3} << 30;
        const struct rlimit space { limit, limit };
        ::setrlimit(RLIMIT_AS, &space);
#endif
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 2);
        // A cross build's tests run under an emulator, and so must the programs they start.
        if (*VELMORA_TEST_EMULATOR != '\0') {
            argv.push_back(const_cast<char*>(VELMORA_TEST_EMULATOR));
        }
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            run.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        if (::poll(fds, 2, static_cast<int>(left)) < 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP)) != 0) {
                char buffer[4096];
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<size_t>(n));
                } else {
                    ::close(fds[i].fd);
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) {
            ::close(fd.fd);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = !run.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
