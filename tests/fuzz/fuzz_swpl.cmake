# The lighthouse beam game's reader of its picture list "SWEEPL.DAT".
tkf_add_fuzzer(NAME swpl_pictures
  SOURCES ${CMAKE_SOURCE_DIR}/tests/swpl/fuzz_pictures.cpp ${CMAKE_SOURCE_DIR}/games/swpl/beam.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}/games/swpl ${CMAKE_SOURCE_DIR}/gamelib/include)
