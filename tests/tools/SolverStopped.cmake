# A solver asked to stop (SIGTERM) while it searches ends with the signal's exit code and
# leaves none of its scratch stores behind in the temporary folder. The drives go to a pack of
# its own, the build's images and levels linked in, so the build's drives stay as they are; it
# writes none for the play it was stopped in.
#   cmake -DSOLVER=<velmora-solver> -DCONTENT=<content> -DWORK_DIR=<folder> -P SolverStopped.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
# Both ways of solving: on two worker processes, and one play in the solver's own process.
foreach(way "--jobs;2;--only;3-19-day,3-20-day" "--jobs;1;--only;3-19-day")
    file(REMOVE_RECURSE ${WORK_DIR})
    file(MAKE_DIRECTORY ${WORK_DIR}/pack ${WORK_DIR}/tmp)
    file(CREATE_LINK ${CONTENT}/480 ${WORK_DIR}/pack/480 SYMBOLIC)
    # The signal goes once a store is made; a long search is still running then.
    expect_run("a solver sent SIGTERM (${way})" EXIT 143
        COMMAND sh -c [=[
            dir=$1
            shift
            TMPDIR="$dir/tmp" "$0" --content "$dir/pack" "$@" --candidates 1 --polish 0 \
                --tries 4 & pid=$!
            for i in $(seq 600); do [ -n "$(ls "$dir/tmp")" ] && break; sleep 0.1; done
            kill -TERM $pid
            wait $pid]=] ${SOLVER} ${WORK_DIR} ${way})
    if(NOT errors MATCHES "velmora-solver: stopped by signal 15")
        message(FATAL_ERROR "the stopped solver (${way}) did not say so:\n${errors}")
    endif()
    file(GLOB left ${WORK_DIR}/tmp/* ${WORK_DIR}/pack/solutions/*)
    if(left)
        message(FATAL_ERROR "the stopped solver (${way}) left ${left}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
