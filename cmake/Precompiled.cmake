# Precompiled headers (-DCARLOT_PCH=OFF to do without): engine/core/Precompiled.h
# is compiled once and reused by every library and executable. ccache still
# hits with it when it may ignore the header's own timestamp and defines (the
# sloppiness below, passed in the launcher's environment so that a machine
# without a ccache configuration hits too) and, with GCC, sees the
# preprocessed header through -fpch-preprocess.
# The targets that link the desktop backend get none: SDL's flags define
# _REENTRANT there, which makes the shared header invalid (an error with
# warnings as errors), and they are a few files each.
option(CARLOT_PCH "Precompile the standard library and engine core headers" ON)

if(CARLOT_PCH AND CCACHE_PROGRAM)
  set(_sloppy "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${_sloppy} ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${_sloppy} ${CCACHE_PROGRAM})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # The header's timestamp would otherwise be part of the .pch and miss.
    add_compile_options(-Xclang -fno-pch-timestamp)
  endif()
endif()

# All C++ library and executable targets defined under dir.
function(_carlot_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _carlot_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target exists. The header is compiled by a small target of
# its own that carries the engine's usage requirements without linking it, so
# reusing it orders no target after another library.
function(carlot_precompile_headers)
  if(NOT CARLOT_PCH)
    return()
  endif()
  get_target_property(engine_libs engine LINK_LIBRARIES)
  set(pch_libs "")
  foreach(lib IN LISTS engine_libs)
    if(TARGET ${lib})
      list(APPEND pch_libs ${lib})
    endif()
  endforeach()
  add_library(carlot_pch STATIC ${CARLOT_ROOT}/cmake/empty.cpp)
  target_include_directories(carlot_pch PRIVATE ${CARLOT_ROOT} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(carlot_pch PRIVATE ${pch_libs})
  target_precompile_headers(carlot_pch PRIVATE ${CARLOT_ROOT}/engine/core/Precompiled.h)
  _carlot_targets_under(${CARLOT_ROOT} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(t STREQUAL "carlot_pch" OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(links ${t} LINK_LIBRARIES)
    if(t STREQUAL "engine_desktop" OR "engine_desktop" IN_LIST links)
      continue()
    endif()
    target_precompile_headers(${t} REUSE_FROM carlot_pch)
    # GCC 12 loses the system-header mark of precompiled standard headers for
    # its late warnings and reports libstdc++'s own string copies as out of
    # bounds; the default build and clang keep the warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${t} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
    endif()
  endforeach()
endfunction()
