# The drawing area's reader of packed DIBs (bitmap resources).
tkf_add_fuzzer(NAME gdi_dib
  SOURCES ${CMAKE_SOURCE_DIR}/tests/gdi/fuzz_dib.cpp ${CMAKE_SOURCE_DIR}/platform/src/gdi/dibparse.cpp)
