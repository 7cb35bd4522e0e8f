include(${CARLOT_ROOT}/cmake/Layers.cmake)

# carlot_game_library(name): a static library from the .cpp files under the
# current folder that cmake/Layers.cmake gives to the unit `name` (every .cpp
# of the folder when `name` is no unit). Sources are globbed so that new files
# need no build edits; the caller declares what the library links.
function(carlot_game_library name)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${CARLOT_ROOT} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(srcs "")
  foreach(f IN LISTS all)
    carlot_unit_of(${f} unit)
    if(unit STREQUAL name OR NOT name IN_LIST CARLOT_UNITS)
      list(APPEND srcs ${CARLOT_ROOT}/${f})
    endif()
  endforeach()
  if(NOT srcs)
    set(srcs ${CARLOT_ROOT}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CARLOT_ROOT})
endfunction()
