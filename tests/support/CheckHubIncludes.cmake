cmake_minimum_required(VERSION 3.25)
# A game source includes the hub groups it uses (base/hub/UIEvents.h,
# HubNotices.h, ...), never the whole hub: EventManager.h reaches every group,
# so one such include rebuilds the file on any change to any field.
# scripts/hub-includes rewrites a tree that way. Tests, benchmarks and the
# hub itself may include it (the reset of every field lives there).
#   -DROOT=<source root>
#   -DPLANT_FILE=<file> -DPLANT_AS=<path>  also check <file> as if it were at <path>
set(files "")
foreach(dir engine base model core ui cars trading driving services office progression leisure online scenes app)
  file(GLOB_RECURSE more RELATIVE ${ROOT} ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  list(APPEND files ${more})
endforeach()
if(PLANT_AS)
  list(APPEND files ${PLANT_AS})
endif()
set(bad "")
foreach(f IN LISTS files)
  if(f MATCHES "^base/hub/")
    continue()
  endif()
  if(PLANT_AS AND f STREQUAL PLANT_AS)
    file(STRINGS ${PLANT_FILE} hits REGEX "^#[ \t]*include[ \t]*\"base/hub/EventManager.h\"")
  else()
    file(STRINGS ${ROOT}/${f} hits REGEX "^#[ \t]*include[ \t]*\"base/hub/EventManager.h\"")
  endif()
  if(hits)
    list(APPEND bad "${f} includes the whole hub")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "Include the hub groups a file uses, or run scripts/hub-includes:\n  ${text}")
endif()
