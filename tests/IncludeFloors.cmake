# scripts/include-floors.sh on small trees, each with one fault or none:
#   cmake -DSCRIPT=<include-floors.sh> -DWORK_DIR=<scratch folder> -P IncludeFloors.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ExpectRun.cmake)

# A fresh tree under WORK_DIR/<name>: every other argument is a file and the line it holds.
function(tree name)
    set(dir ${WORK_DIR}/${name})
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir}/Classes ${dir}/engine)
    set(files ${ARGN})
    while(files)
        list(POP_FRONT files path text)
        file(WRITE ${dir}/${path} "${text}\n")
    endwhile()
endfunction()

function(floors what expected_exit pattern)
    cmake_parse_arguments(PARSE_ARGV 3 check "" "" "ARGS")
    expect_run("${what}" EXIT ${expected_exit} OUTPUT "${pattern}"
               COMMAND bash ${SCRIPT} ${check_ARGS})
endfunction()

# Each folder includes only its own floor's folder and those below: nothing runs up.
tree(clean
    Classes/geometry/Vector.h "#pragma once"
    Classes/services/clsMain.h "#include \"geometry/Vector.h\""
    Classes/menus/Options.cpp "#include \"services/clsMain.h\"\n#include \"Options.h\""
    Classes/shell/ScreenTable.cpp "#include \"menus/Options.h\""
    engine/include/engine/Node.h "#pragma once"
    engine/src/Node.cpp "#include \"engine/Node.h\"")
floors("a clean tree" 0 "menus -> services +1\n.*Classes/: 0 include.*engine/: 0 include"
       ARGS --root ${WORK_DIR}/clean)

# Two screens side by side, and a service that reaches the screen table: both run up.
tree(upward
    Classes/services/clsMain.cpp "#include \"shell/ScreenTable.h\""
    Classes/gameplay/GamePlayScore.cpp "#include \"services/clsMain.h\"\n#include \"menus/WorldSelection.h\""
    Classes/menus/WorldSelection.h "#pragma once")
floors("a screen including another" 1
       "Classes/gameplay/GamePlayScore.cpp:2: menus/WorldSelection.h: gameplay includes menus, beside it on its own floor"
       ARGS --classes --root ${WORK_DIR}/upward)
floors("a service including the shell" 1
       "Classes/services/clsMain.cpp:1: shell/ScreenTable.h: services includes shell, a floor above its own"
       ARGS --classes --root ${WORK_DIR}/upward)
floors("the count of upward includes" 1 "Classes/: 2 include\\(s\\) run up a floor"
       ARGS --classes --root ${WORK_DIR}/upward)

# The engine's parts: a node that calls its director back closes a cycle. A source holding
# members of another header's class (the actions' in their own files) is that header's module,
# even when its includes sort another header first.
tree(cycle
    engine/include/engine/Action.h "#pragma once\nclass Action {};"
    engine/include/engine/Director.h "#include \"engine/Action.h\""
    engine/src/Director.cpp "#include \"engine/Director.h\""
    engine/src/MoveBy.cpp "#include \"engine/Director.h\"\n#include \"engine/Action.h\"\nvoid Action::step() {}"
    engine/include/engine/Node.h "#pragma once"
    engine/src/Node.cpp "#include \"engine/Director.h\"\n#include \"engine/Node.h\""
    engine/include/engine/Scene.h "#include \"engine/Node.h\""
    engine/src/Scene.cpp "#include \"engine/Director.h\"\n#include \"engine/Scene.h\"")
floors("an action calling its director" 1
       "engine/include/engine/Director.h:1: Director includes Action, closing Action -> Director -> Action"
       ARGS --engine --root ${WORK_DIR}/cycle)
floors("the count of cycles" 1 "engine/: 1 include\\(s\\) close a cycle"
       ARGS --engine --root ${WORK_DIR}/cycle)
# The engine knows nothing of the game.
tree(game_in_engine
    engine/include/engine/Node.h "#pragma once"
    engine/src/Node.cpp "#include \"engine/Node.h\"\n#include \"services/clsMain.h\"")
floors("the engine including the game" 1
       "engine/src/Node.cpp:2: services/clsMain.h: the engine includes the game"
       ARGS --engine --root ${WORK_DIR}/game_in_engine)
# Each part is checked alone when asked: this tree's Classes/ is empty and sound.
floors("the game's part alone" 0 "Classes/: 0 include" ARGS --classes --root ${WORK_DIR}/cycle)
