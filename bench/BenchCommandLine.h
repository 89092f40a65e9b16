#pragma once

#include <optional>

#include "engine/CommandLine.h"

// The command line of every bench: -h/--help, --version and the bench's own options as every
// program of the project reads them; with `googleBenchmark`, the --benchmark_* options stay in
// argv for that library. Also leaves SIGTERM and SIGINT to stop the bench: SDL would otherwise
// turn them into a quit event that no bench reads. nullopt when the bench goes on, else its
// exit code.
std::optional<int> readBenchCommandLine(const engine::CommandLine& line, int& argc, char** argv,
                                        bool googleBenchmark = false);

// The main() of a bench made only of Google Benchmark cases; `about` says what it measures.
int runGoogleBenchmarks(int argc, char** argv, const char* name, const char* about);
