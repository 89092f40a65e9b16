# A solver asked to stop (SIGTERM) while its workers search ends with the signal's exit code and
# leaves none of its scratch stores behind in the temporary folder. The drives go to a pack of
# its own, the build's images and levels linked in, so the build's drives stay as they are.
#   cmake -DSOLVER=<velmora-solver> -DCONTENT=<content> -DWORK_DIR=<folder> -P SolverStopped.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/pack ${WORK_DIR}/tmp)
file(CREATE_LINK ${CONTENT}/480 ${WORK_DIR}/pack/480 SYMBOLIC)
# The signal goes once a worker has made its store; a long search is still running then.
expect_run("a solver sent SIGTERM" EXIT 143
    COMMAND sh -c [=[
        TMPDIR="$1/tmp" "$0" --content "$1/pack" --jobs 2 --only 3-19-day --candidates 1 \
            --polish 0 --tries 4 & pid=$!
        for i in $(seq 600); do [ -n "$(ls "$1/tmp")" ] && break; sleep 0.1; done
        kill -TERM $pid
        wait $pid]=] ${SOLVER} ${WORK_DIR})
if(NOT errors MATCHES "velmora-solver: stopped by signal 15")
    message(FATAL_ERROR "the stopped solver did not say so:\n${errors}")
endif()
file(GLOB left ${WORK_DIR}/tmp/*)
if(left)
    message(FATAL_ERROR "the stopped solver left ${left}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
