# Every program and bench of the project follows one command-line convention: -h and --help
# print the usage on stdout and exit 0, --version prints the name and version, an unknown
# option or a bad value exits 2 with one line on stderr naming it, and --opt=value reads as
# --opt value. Each row: program, arguments (commas between), exit code, the stream checked
# and a pattern its first line must match.
#   cmake -DPROGRAMS=<name=path;...> -DWORK_DIR=<folder> -P CommandLineTable.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ExpectRun.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/no-pack)
set(version "[0-9]+\\.[0-9]+\\.[0-9]+$")

set(rows)
foreach(entry IN LISTS PROGRAMS)
    string(REPLACE "=" ";" parts ${entry})
    list(GET parts 0 name)
    list(APPEND rows
        ${name} "-h" 0 out "^usage: ${name} "
        ${name} "--help" 0 out "^usage: ${name} "
        ${name} "--version" 0 out "^${name} ${version}"
        ${name} "--bogus" 2 err "^${name}: unknown option '--bogus' \\(see --help\\)$"
        ${name} "--bogus=1" 2 err "^${name}: unknown option '--bogus' \\(see --help\\)$")
endforeach()

# Each program's own values, in both spellings, and its numbers checked.
set(number_error "bad value 'abc' for")
list(APPEND rows
    velmora "--frames=abc" 2 err "^velmora: bad value 'abc' for --frames \\(see --help\\)$"
    velmora "--frames,-1" 2 err "^velmora: bad value '-1' for --frames"
    velmora "--headless=yes" 2 err "^velmora: --headless takes no value"
    velmora "--assets=${WORK_DIR}/no-pack,--headless" 2 err "^velmora: no resource directory 480"
    velmora-solver "--jobs,abc" 2 err
        "^velmora-solver: bad value 'abc' for --jobs \\(a whole number from 0 to 1024\\)"
    velmora-solver "--content=${WORK_DIR}/no-pack,--candidates=0" 2 err
        "^velmora-solver: bad value '0' for --candidates"
    velmora-solver "--content,${WORK_DIR}/nowhere/pack" 2 err
        "^velmora-solver: no resource directory 480 under .*nowhere/pack"
    velmora-solver "--content=${WORK_DIR}/no-pack" 2 err
        "^velmora-solver: no resource directory 480 under"
    velmora-content-check "${WORK_DIR}/no-pack" 2 err
        "^velmora-content-check: no resource directory 480 under"
    velmora-content-check "a,b" 2 err "^velmora-content-check: expected one content folder"
    velmora-content-gen "--preview=x" 2 err "^velmora-content-gen: --preview takes no value"
    velmora-content-gen "--preview,${WORK_DIR}/no-pack,abc,${WORK_DIR}/p.png" 2 err
        "^velmora-content-gen: --preview needs a content folder, a level number and a png"
    velmora-content-gen "--out=${WORK_DIR}/gen,--font=${WORK_DIR}/no-font.ttf,--font-licence=x" 1
        err "^velmora-content-gen: cannot open the font .*no-font.ttf")
if(PROGRAMS MATCHES "bench_sprites=")
    list(APPEND rows
        bench_sprites "--rounds=abc" 2 err "^bench_sprites: bad value 'abc' for --rounds"
        bench_sprites "--counts=100x" 2 err "^bench_sprites: bad value '100x' for --counts"
        bench_sprites "--seconds,fast" 2 err "^bench_sprites: bad value 'fast' for --seconds"
        bench_solver "--jobs=0" 2 err "^bench_solver: bad value '0' for --jobs"
        bench_startup "--rounds,abc" 2 err "^bench_startup: bad value 'abc' for --rounds"
        # Google Benchmark's own options go on to it, in its own spelling.
        bench_collision "--benchmark_list_tests=true" 0 out "^BM_"
        bench_frame_update "--benchmark_list_tests=true,--benchmark_filter=Load/1$" 0 out
            "^BM_LevelLoad/1$")
endif()

while(rows)
    list(POP_FRONT rows name arguments code stream pattern)
    set(program)
    foreach(entry IN LISTS PROGRAMS)
        if(entry MATCHES "^${name}=(.*)$")
            set(program ${CMAKE_MATCH_1})
        endif()
    endforeach()
    string(REPLACE "," ";" arguments "${arguments}")
    expect_run("${name} ${arguments}" EXIT ${code} COMMAND ${program} ${arguments})
    if(stream STREQUAL out)
        set(text "${output}")
    else()
        set(text "${errors}")
    endif()
    string(REGEX REPLACE "\n.*" "" first "${text}")
    if(NOT first MATCHES "${pattern}")
        message(FATAL_ERROR "${name} ${arguments}: the first line of its std${stream} is "
                            "'${first}', expected '${pattern}'\n${output}${errors}")
    endif()
    if(code EQUAL 2 AND NOT errors MATCHES "^[^\n]*\n$")
        message(FATAL_ERROR "${name} ${arguments}: refused in more than one line:\n${errors}")
    endif()
endwhile()

# A refused command line writes nothing: no folder under a content path that is not a pack,
# and no pack without its font.
foreach(unwritten nowhere gen no-pack/solutions)
    if(EXISTS ${WORK_DIR}/${unwritten})
        message(FATAL_ERROR "a refused command line wrote ${WORK_DIR}/${unwritten}")
    endif()
endforeach()
