# The board game's compiler of the map description ("META.GTL"): tokenizer,
# parser and layout, seeded with the land's own description.
tkf_add_fuzzer(NAME board_gtl
  SOURCES ${CMAKE_SOURCE_DIR}/tests/board/fuzz_gtl.cpp ${CMAKE_SOURCE_DIR}/board/src/gtlcompile.cpp
    ${CMAKE_SOURCE_DIR}/board/src/gtldata.cpp ${CMAKE_SOURCE_DIR}/board/src/gtllayout.cpp
    ${CMAKE_SOURCE_DIR}/board/src/sectors.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}/board/include)
