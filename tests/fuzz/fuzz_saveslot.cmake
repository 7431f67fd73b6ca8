# The saved games file's slot decoder and the checks of a restore.
tkf_add_fuzzer(NAME saveslot
  SOURCES ${CMAKE_SOURCE_DIR}/tests/saveslot/fuzz_saveslot.cpp ${CMAKE_SOURCE_DIR}/gamelib/board_shared/src/saveslot.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}/gamelib/board_shared/include)
