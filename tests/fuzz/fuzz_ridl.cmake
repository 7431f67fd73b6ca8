# The riddles game's reader of "RIDDLES.DAT", with the shared helpers it
# calls (the scrambler and the answer test).
tkf_add_fuzzer(NAME ridl_riddles
  SOURCES ${CMAKE_SOURCE_DIR}/tests/ridl/fuzz_riddles.cpp ${CMAKE_SOURCE_DIR}/games/ridl/riddle.cpp
          ${CMAKE_SOURCE_DIR}/gamelib/src/gameutil.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}/games/ridl ${CMAKE_SOURCE_DIR}/gamelib/include)
