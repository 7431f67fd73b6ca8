# The shared game library's reader of ".BMP" files and bitmap resources.
tkf_add_fuzzer(NAME gamelib_bmp
  SOURCES ${CMAKE_SOURCE_DIR}/tests/gamelib/fuzz_bmp.cpp ${CMAKE_SOURCE_DIR}/gamelib/src/dibcheck.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}/gamelib/src)
