#pragma once

#include <string_view>

// How many worker processes the solver starts. A count asked for (above 0) is taken as it is;
// 0 follows the build the solver runs in, so that a build told to use few cores does not start
// one worker per core beside its compilers: make's -j from MAKEFLAGS first, then
// CMAKE_BUILD_PARALLEL_LEVEL, then one per core. Never fewer than one.
int workerCount(int asked, std::string_view makeFlags, std::string_view parallelLevel, int cores);
