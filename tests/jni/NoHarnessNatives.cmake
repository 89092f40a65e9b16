# Fails when the library named by LIBRARY holds a harness native (a nativeTest... entry).
file(STRINGS ${LIBRARY} found REGEX "nativeTest")
if(found)
    message(FATAL_ERROR "${LIBRARY} holds harness natives: ${found}")
endif()
file(STRINGS ${LIBRARY} entries REGEX "Java_com_velmora_game_VelmoraRenderer_nativeInit")
if(NOT entries)
    message(FATAL_ERROR "${LIBRARY} does not look like the game's library")
endif()
