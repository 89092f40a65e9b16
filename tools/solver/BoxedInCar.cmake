# Walls the car of level 1 in on a copy of the built pack and asks the solver to prove that
# level: it must fail, name the play, and leave no drive behind for it.
#   cmake -DSOLVER=<velmora-solver> -DCONTENT=<built content folder> -DWORK_DIR=<scratch folder>
#         -P BoxedInCar.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${CONTENT}/480 DESTINATION ${WORK_DIR})
set(level_file ${WORK_DIR}/480/levelXMLFiles/level1.xml)
file(READ ${level_file} level)
if(NOT level MATCHES "<object id=\"player_car\" x=\"(-?[0-9]+)[.0-9]*\" y=\"(-?[0-9]+)")
    message(FATAL_ERROR "no player car in ${level_file}")
endif()
set(car_x ${CMAKE_MATCH_1})
set(car_y ${CMAKE_MATCH_2})
# Overlapping wall pieces on every side, far enough from the car that it starts clear of them.
set(box "")
foreach(step RANGE 0 4)
    math(EXPR along_x "${car_x} - 220 + ${step} * 110")
    math(EXPR along_y "${car_y} - 220 + ${step} * 110")
    math(EXPR left "${car_x} - 220")
    math(EXPR right "${car_x} + 220")
    math(EXPR top "${car_y} - 220")
    math(EXPR bottom "${car_y} + 220")
    string(APPEND box "  <object id=\"wall\" x=\"${along_x}\" y=\"${top}\" rot=\"0\"/>\n"
                      "  <object id=\"wall\" x=\"${along_x}\" y=\"${bottom}\" rot=\"0\"/>\n"
                      "  <object id=\"wall_v\" x=\"${left}\" y=\"${along_y}\" rot=\"0\"/>\n"
                      "  <object id=\"wall_v\" x=\"${right}\" y=\"${along_y}\" rot=\"0\"/>\n")
endforeach()
string(REPLACE "</level>" "${box}</level>" level "${level}")
file(WRITE ${level_file} "${level}")
file(MAKE_DIRECTORY ${WORK_DIR}/solutions)
file(WRITE ${WORK_DIR}/solutions/1-1-day.script "# a drive from an earlier build\n")

execute_process(COMMAND ${SOLVER} --content ${WORK_DIR} --only 1-1-day
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0 OR NOT errors MATCHES "level 1-1-day: no three-star drive found")
    message(FATAL_ERROR "the solver did not fail naming the boxed-in level (exit ${result}):\n"
                        "${output}${errors}")
endif()
if(EXISTS ${WORK_DIR}/solutions/1-1-day.script)
    message(FATAL_ERROR "a drive of the boxed-in level is left in the pack")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
