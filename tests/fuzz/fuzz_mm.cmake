# The multimedia parsers of outside data: RIFF/wave files, standard MIDI files
# and AVI files.
tkf_add_fuzzer(NAME mm_riff
  SOURCES ${CMAKE_SOURCE_DIR}/tests/mm/fuzz_riff.cpp ${CMAKE_SOURCE_DIR}/platform/src/mm/riff.cpp)
tkf_add_fuzzer(NAME mm_midi
  SOURCES ${CMAKE_SOURCE_DIR}/tests/mm/fuzz_midi.cpp ${CMAKE_SOURCE_DIR}/platform/src/mm/midifile.cpp
    ${CMAKE_SOURCE_DIR}/platform/src/mm/riff.cpp)
# AVI files through our container and stream handling, in front of the
# system's decoders (linked from the system's libraries, not fuzzed here).
find_package(PkgConfig REQUIRED)
pkg_check_modules(TKF_FUZZ_AV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
tkf_add_fuzzer(NAME mm_video
  SOURCES ${CMAKE_SOURCE_DIR}/tests/mm/fuzz_video.cpp ${CMAKE_SOURCE_DIR}/platform/src/mm/video.cpp)
target_link_libraries(fuzz_mm_video PRIVATE PkgConfig::TKF_FUZZ_AV)
