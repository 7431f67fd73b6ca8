# The kernel's parsers of outside data: settings files and "SZDD" files.
tkf_add_fuzzer(NAME kernel_profile
  SOURCES ${CMAKE_SOURCE_DIR}/tests/kernel/fuzz/fuzz_profile.cpp ${CMAKE_SOURCE_DIR}/platform/src/kernel/profile_parser.cpp)
tkf_add_fuzzer(NAME kernel_lz
  SOURCES ${CMAKE_SOURCE_DIR}/tests/kernel/fuzz/fuzz_lz.cpp ${CMAKE_SOURCE_DIR}/platform/src/kernel/lz_decode.cpp)
