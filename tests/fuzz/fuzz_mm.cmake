# The multimedia parsers of outside data: RIFF/wave files and standard MIDI files.
tkf_add_fuzzer(NAME mm_riff
  SOURCES ${CMAKE_SOURCE_DIR}/tests/mm/fuzz_riff.cpp ${CMAKE_SOURCE_DIR}/platform/src/mm/riff.cpp)
tkf_add_fuzzer(NAME mm_midi
  SOURCES ${CMAKE_SOURCE_DIR}/tests/mm/fuzz_midi.cpp ${CMAKE_SOURCE_DIR}/platform/src/mm/midifile.cpp
    ${CMAKE_SOURCE_DIR}/platform/src/mm/riff.cpp)
