# tkf_module_resources(target rcfile): gives a module (program or plug-in)
# its identity and its embedded resource table. The target links the
# per-module library tkfmodule; the resource compiler turns `rcfile` (may be
# empty: the table is then empty) into a C++ source compiled into the target.
# Files named in the script are searched in the script's folder, then in
# ${CMAKE_BINARY_DIR}/resart/<target>/ (art the data generator writes), then
# in the shared game library's folder and its art (resart/tkfgame/), then in
# the folders of the variable TKF_RESOURCE_DIRS (if set by the caller).
# When a target tkf_resart exists, the module is built after it.
function(tkf_module_resources target rcfile)
  target_link_libraries(${target} PRIVATE tkfmodule)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(args -o ${out} -d ${out}.d -I ${CMAKE_BINARY_DIR}/resart/${target})
  # The shared game library's script ("gamelib.rc", which a module's own
  # script #includes) and the library's resource art come after the
  # module's own folders.
  list(APPEND args -I ${CMAKE_SOURCE_DIR}/gamelib -I ${CMAKE_BINARY_DIR}/resart/tkfgame)
  foreach(dir ${TKF_RESOURCE_DIRS})
    list(APPEND args -I ${dir})
  endforeach()
  if(rcfile)
    get_filename_component(rc ${rcfile} ABSOLUTE)
    add_custom_command(OUTPUT ${out}
      COMMAND tkf_rescomp ${args} ${rc}
      DEPENDS tkf_rescomp ${rc}
      DEPFILE ${out}.d
      COMMENT "Compiling resources of ${target}")
  else()
    add_custom_command(OUTPUT ${out}
      COMMAND tkf_rescomp -o ${out}
      DEPENDS tkf_rescomp
      COMMENT "Empty resource table of ${target}")
  endif()
  target_sources(${target} PRIVATE ${out})
  # The data generator's target may be defined after this module.
  # (EVAL so that the target's name is fixed now, not when the call runs.)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _tkf_resart_dependency [[${target}]])")
endfunction()

function(_tkf_resart_dependency target)
  if(TARGET tkf_resart)
    add_dependencies(${target} tkf_resart)
  endif()
endfunction()
