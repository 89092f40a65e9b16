#pragma once

#include <optional>
#include <string_view>

// How many worker processes the solver starts, so that a build told to use few cores does not
// start one worker per core beside its compilers. A count asked for on the command line (above
// 0) is taken as it is; then VELMORA_SOLVER_JOBS from the environment; then the build the solver
// runs in: under make (MAKEFLAGS set) make's own count, -jN as N, a bare -j as every core and
// no -j as one, since make then runs one job at a time; then CMAKE_BUILD_PARALLEL_LEVEL; then
// one per core. Ninja tells its commands nothing of its -j: such a build says its count with
// CMAKE_BUILD_PARALLEL_LEVEL or VELMORA_SOLVER_JOBS. Never fewer than one.
struct BuildJobs {
    std::string_view solverJobs;                // VELMORA_SOLVER_JOBS
    std::optional<std::string_view> makeFlags;  // MAKEFLAGS, absent outside make
    std::string_view parallelLevel;             // CMAKE_BUILD_PARALLEL_LEVEL
};

int workerCount(int asked, const BuildJobs& build, int cores);
