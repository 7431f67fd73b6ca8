# The phrase guessing game's reader of "PHRASES.DAT" and the rounds it feeds.
tkf_add_fuzzer(NAME wxq_phrases
  SOURCES ${CMAKE_SOURCE_DIR}/tests/wxq/fuzz_phrases.cpp ${CMAKE_SOURCE_DIR}/games/wxq/phrases.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}/games/wxq ${CMAKE_SOURCE_DIR}/gamelib/include)
