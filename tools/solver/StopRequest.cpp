/*
 * Keeps the last stop signal in a flag that loops poll.
 */
#include "StopRequest.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t askedSignal = 0;
}

void askToStop(int signal) {
    askedSignal = signal;
}

int stopAsked() {
    return askedSignal;
}
