# Shared build rules of the project.

# An install lays out the program directory (program, platform, records and
# plug-ins) here, and the data disc under share/toskfenk beside it, where
# the program finds it.
set(TKF_INSTALL_BIN_DIR bin CACHE STRING "Where an install puts the program directory")

set(TKF_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

if(TKF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# tkf_warnings(target): the project's warning set.
function(tkf_warnings target)
  target_compile_options(${target} PRIVATE ${TKF_WARNINGS})
endfunction()

# tkf_module_flags(target): a deliverable module (program or plug-in).
# Hidden visibility, so only the TKF_EXPORT entries are visible, and no
# GNU-unique symbols, so dlclose really unloads the module.
function(tkf_module_flags target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
  tkf_warnings(${target})
endfunction()

# tkf_add_plugin(NAME <stem> SOURCES ... [RESOURCES <file.rc>] [OUTPUT_DIR dir]
#                [DISC_FOLDER folder] [LIBS ...])
# A plug-in library that the platform's LoadLibrary opens under its ".dll"
# name: target <stem>, file <stem>.so in the program directory (or
# OUTPUT_DIR, for test libraries, which are not installed). DISC_FOLDER
# also puts a copy into that folder of the data disc (the front-end
# libraries are loaded from TOSKFENK\META), in the build and in an install.
function(tkf_add_plugin)
  cmake_parse_arguments(P "" "NAME;RESOURCES;OUTPUT_DIR;DISC_FOLDER" "SOURCES;LIBS" ${ARGN})
  add_library(${P_NAME} MODULE ${P_SOURCES})
  set_target_properties(${P_NAME} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ${P_NAME})
  if(P_OUTPUT_DIR)
    set_target_properties(${P_NAME} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIR})
  else()
    install(TARGETS ${P_NAME} LIBRARY DESTINATION ${TKF_INSTALL_BIN_DIR})
  endif()
  if(P_DISC_FOLDER)
    set(disc_dir ${TKF_DISC_DIR}/TOSKFENK/${P_DISC_FOLDER})
    add_custom_command(TARGET ${P_NAME} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${disc_dir}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${P_NAME}> ${disc_dir}/
      VERBATIM)
    install(TARGETS ${P_NAME} LIBRARY DESTINATION share/toskfenk/TOSKFENK/${P_DISC_FOLDER})
  endif()
  tkf_module_flags(${P_NAME})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS} tkfplatform)
  tkf_module_resources(${P_NAME} "${P_RESOURCES}")
endfunction()

# tkf_add_program(NAME <name> SOURCES ... [RESOURCES <file.rc>] [OUTPUT_DIR dir]
#                 [LIBS ...])
# A program: a module with its own resources, started through WinMain.
function(tkf_add_program)
  cmake_parse_arguments(P "" "NAME;RESOURCES;OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  add_executable(${P_NAME} ${P_SOURCES})
  # The program's TKF_EXPORT entries (hook procedures looked up by name)
  # must be in its dynamic symbol table.
  set_target_properties(${P_NAME} PROPERTIES ENABLE_EXPORTS ON)
  if(P_OUTPUT_DIR)
    set_target_properties(${P_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${P_OUTPUT_DIR})
  else()
    install(TARGETS ${P_NAME} RUNTIME DESTINATION ${TKF_INSTALL_BIN_DIR})
  endif()
  tkf_module_flags(${P_NAME})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS} tkfplatform)
  tkf_module_resources(${P_NAME} "${P_RESOURCES}")
endfunction()

# tkf_add_subdirectories([EXCLUDE name...]): every sub-folder of the current
# folder that holds a CMakeLists.txt, in name order, is part of the build.
function(tkf_add_subdirectories)
  cmake_parse_arguments(S "" "" "EXCLUDE" ${ARGN})
  file(GLOB subs LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT subs)
  foreach(sub ${subs})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${sub} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt
       AND NOT sub IN_LIST S_EXCLUDE)
      add_subdirectory(${sub})
    endif()
  endforeach()
endfunction()

# tkf_add_game(NAME <stem> SOURCES ... [RULES ...] [RULES_GAMELIB] [RESOURCES <file.rc>]
#              [DISC_FOLDER folder] [LIBS ...])
# A game library on the game kit: the plug-in <stem> (see tkf_add_plugin)
# linked with the shared game library and the records (LIBS adds more), its
# resource script (which #includes "gamelib.rc"), and the game folder on its
# include path. RULES are the rules unit, built once as the object library
# <stem>_rules that the plug-in and the game's tests both link; it compiles
# without a window, so tests take it alone. RULES_GAMELIB links the rules
# unit with the shared game library, for rules that use its window-free
# pieces (text, file names); its tests then get it too.
function(tkf_add_game)
  cmake_parse_arguments(G "RULES_GAMELIB" "NAME;RESOURCES;DISC_FOLDER" "SOURCES;RULES;LIBS" ${ARGN})
  set(rules)
  if(G_RULES)
    add_library(${G_NAME}_rules OBJECT ${G_RULES})
    # The game folder (its rules and layout headers) and gamelib's plain
    # layout types; nothing of the platform.
    target_include_directories(${G_NAME}_rules PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/gamelib/include)
    set_target_properties(${G_NAME}_rules PROPERTIES POSITION_INDEPENDENT_CODE ON
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    tkf_warnings(${G_NAME}_rules)
    if(G_RULES_GAMELIB)
      target_link_libraries(${G_NAME}_rules PUBLIC tkfgame)
    endif()
    set(rules ${G_NAME}_rules)
  endif()
  set(disc)
  if(G_DISC_FOLDER)
    set(disc DISC_FOLDER ${G_DISC_FOLDER})
  endif()
  tkf_add_plugin(NAME ${G_NAME} SOURCES ${G_SOURCES} RESOURCES "${G_RESOURCES}" ${disc}
    LIBS ${rules} tkfgame tkfrecords ${G_LIBS})
  target_include_directories(${G_NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# tkf_add_test(NAME <name> SOURCES ... [LIBS ...]): a GoogleTest executable,
# registered with CTest, built outside the program directory.
function(tkf_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  # Settings files that tests write never land in the user's own folder.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testwindir)
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testbin
    BUILD_RPATH "${TKF_BIN_DIR}")
  tkf_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Every test runs (and is discovered) through env with the project's test
  # settings; the emulator property reaches each discovered test, which a
  # list-valued ENVIRONMENT property would not.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;TKF_BACKEND=headless;TKF_WINDIR=${CMAKE_BINARY_DIR}/testwindir;TKF_TEST_BIN=${TKF_BIN_DIR};TKF_TEST_DISC=${TKF_DISC_DIR};TKF_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60)
endfunction()

# tkf_add_game_e2e_test(NAME <name> GAME <plug-in target> SOURCES ... [LIBS ...]):
# a game's end-to-end test (tkf_add_test), built after game_host, the game's
# plug-in, the data tree and, where they are built, TOSKFENK and the zoom map
# (the way in from the main menu).
function(tkf_add_game_e2e_test)
  cmake_parse_arguments(T "" "NAME;GAME" "SOURCES;LIBS" ${ARGN})
  tkf_add_test(NAME ${T_NAME} SOURCES ${T_SOURCES} LIBS ${T_LIBS})
  add_dependencies(${T_NAME} game_host ${T_GAME} tkf_datatree)
  foreach(t toskfenk tkfzm)
    if(TARGET ${t})
      add_dependencies(${T_NAME} ${t})
    endif()
  endforeach()
endfunction()

# tkf_module_resources(target rcfile) is defined by the platform's resource
# compiler (platform/resources.cmake); a module without a resource script
# still gets an empty table so its instance handle and resource lookups work.
include(${CMAKE_CURRENT_LIST_DIR}/../platform/resources.cmake OPTIONAL RESULT_VARIABLE TKF_HAVE_RESCOMP)
if(NOT TKF_HAVE_RESCOMP)
  function(tkf_module_resources target rcfile)
  endfunction()
endif()
