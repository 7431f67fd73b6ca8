# The kernel's parsers of outside data: settings files, "SZDD" files and
# library files.
tkf_add_fuzzer(NAME kernel_profile
  SOURCES ${CMAKE_SOURCE_DIR}/tests/kernel/fuzz/fuzz_profile.cpp ${CMAKE_SOURCE_DIR}/platform/src/kernel/profile_parser.cpp)
tkf_add_fuzzer(NAME kernel_lz
  SOURCES ${CMAKE_SOURCE_DIR}/tests/kernel/fuzz/fuzz_lz.cpp ${CMAKE_SOURCE_DIR}/platform/src/kernel/lz_decode.cpp)
# The check of a library file against its own ELF headers, and its exports.
tkf_add_fuzzer(NAME kernel_elf
  SOURCES ${CMAKE_SOURCE_DIR}/tests/kernel/fuzz/fuzz_elf.cpp ${CMAKE_SOURCE_DIR}/platform/src/kernel/elf_image.cpp)
