# carlot_game_library(name): a static library from every .cpp under the
# folder. Sources are globbed so that new files need no build edits.
function(carlot_game_library name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    set(srcs ${CARLOT_ROOT}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CARLOT_ROOT})
  target_link_libraries(${name} PUBLIC engine)
endfunction()
