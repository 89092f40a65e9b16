# Takes the README's screenshots again into a scratch folder, as scripts/readme-screenshots.sh
# takes them, and asks for the very pictures docs/screenshots holds: a screen that changed
# since they were taken names each picture that no longer shows it.
#   cmake -DSCRIPT=<readme-screenshots.sh> -DVELMORA=<program> -DASSETS=<content folder>
#         -DSHOTS=<docs/screenshots> -DWORK_DIR=<scratch folder> -P ReadmeScreenshots.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND bash ${SCRIPT} --out ${WORK_DIR} --program ${VELMORA} --assets ${ASSETS}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} ended with ${result}:\n${output}${errors}")
endif()
file(GLOB_RECURSE taken RELATIVE ${WORK_DIR} ${WORK_DIR}/*.png)
list(LENGTH taken count)
if(count EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} took no screenshots")
endif()
set(stale "")
foreach(shot IN LISTS taken)
    file(SHA256 ${WORK_DIR}/${shot} now)
    if(NOT EXISTS ${SHOTS}/${shot})
        string(APPEND stale "  not in the tree: ${shot}\n")
        continue()
    endif()
    file(SHA256 ${SHOTS}/${shot} kept)
    if(NOT now STREQUAL kept)
        string(APPEND stale "  no longer what the demo shows: ${shot}\n")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "the screenshots under ${SHOTS} are stale:\n${stale}"
                        "Take them anew: bash scripts/readme-screenshots.sh")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "all ${count} screenshots are what the demo shows now")
