# The dialog manager's parser of dialog templates.
tkf_add_fuzzer(NAME dialog_template
  SOURCES ${CMAKE_SOURCE_DIR}/tests/dialog/fuzz_template.cpp ${CMAKE_SOURCE_DIR}/platform/src/dialog/template.cpp)
