# ringshot_module(NAME DIRS dir... DEPS target...)
# One static library built from every .cpp under the given folders. Modules that
# register types from static initialisers are linked whole (see ringshot_link_whole).
function(ringshot_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A module whose folder is still empty builds as an empty library.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# Links libraries whole so that their self-registering types are not dropped.
function(ringshot_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE
      -Wl,--whole-archive "$<TARGET_FILE:${lib}>" -Wl,--no-whole-archive ${lib})
  endforeach()
endfunction()
