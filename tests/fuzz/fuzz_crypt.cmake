# The cryptogram game's reader of "Crypt.lz" (the expanded bytes), with the
# layout of every record it accepts.
tkf_add_fuzzer(NAME crypt_phrases
  SOURCES ${CMAKE_SOURCE_DIR}/tests/crypt/fuzz_phrases.cpp ${CMAKE_SOURCE_DIR}/games/crypt/cryptogram.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}/games/crypt ${CMAKE_SOURCE_DIR}/gamelib/include)
