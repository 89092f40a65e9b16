#pragma once

// A stop asked for from outside (SIGTERM, SIGINT). The solver's long loops, the search, the
// polish and the noisy replays, look at it between their steps and end early, so that a solver
// playing in its own process stops within a step and can still clear its scratch store.
// askToStop() is safe to call from a signal handler.
void askToStop(int signal);
// The signal the stop was asked with; 0 while none was.
int stopAsked();
