# The picture-parts puzzle's reader of its pictures list "artfiles.dat".
tkf_add_fuzzer(NAME frgm_artlist
  SOURCES ${CMAKE_SOURCE_DIR}/tests/frgm/fuzz_artlist.cpp ${CMAKE_SOURCE_DIR}/games/frgm/artlist.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}/games/frgm)
