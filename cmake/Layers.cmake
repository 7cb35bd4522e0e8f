# The game's layers: one folder per unit and the units its files may include.
# A file belongs to the unit of the deepest listed folder that holds it
# (engine/backend/desktop/ is engine_backend, the rest of engine/ is engine).
# The game's libraries and their links are generated from this table
# (cmake/CarlotLibrary.cmake); layout.IncludeDirections checks the includes
# against it, and layout.FolderUnits that every object is built into the
# library of its folder's unit.
#
# To add a unit: a folder, a row in CARLOT_UNITS (below what it uses), its
# USES, and KIND when it is no game library.

set(CARLOT_UNITS
  engine_backend engine
  base driving_records progression_records cars_records office_records leisure_records core_records
  online_server online core ui
  cars driving trading services office progression leisure
  scenes app)

set(UNIT_engine_backend_DIR engine/backend/desktop)
set(UNIT_engine_DIR engine)
# The hub, the bases and helpers, dates, JSON maps and the string lists.
set(UNIT_base_DIR base)
# The saved and catalogue records of each subsystem, under the game core.
set(UNIT_driving_records_DIR model/driving)
set(UNIT_progression_records_DIR model/progression)
set(UNIT_cars_records_DIR model/cars)
set(UNIT_office_records_DIR model/office)
set(UNIT_leisure_records_DIR model/leisure)
set(UNIT_core_records_DIR model/save)
# The services' own server executable, on the online library.
set(UNIT_online_server_DIR online/server)
foreach(unit online core ui cars driving trading services office progression leisure scenes app)
  set(UNIT_${unit}_DIR ${unit})
endforeach()

# Units that are no generated game library: the platform has its own
# CMakeLists, the programs link what they use themselves.
set(UNIT_engine_backend_KIND platform)
set(UNIT_engine_KIND platform)
set(UNIT_online_server_KIND program)
set(UNIT_app_KIND program)

set(_low engine base core_records cars_records office_records progression_records leisure_records driving_records)
set(UNIT_engine_USES "")
set(UNIT_engine_backend_USES engine)
set(UNIT_base_USES engine)
set(UNIT_driving_records_USES engine)
set(UNIT_progression_records_USES engine base)
set(UNIT_cars_records_USES engine base driving_records progression_records)
set(UNIT_office_records_USES engine base cars_records)
set(UNIT_leisure_records_USES engine base cars_records)
set(UNIT_core_records_USES engine base cars_records office_records progression_records leisure_records)
set(UNIT_online_USES ${_low})
set(UNIT_online_server_USES engine base online)
set(UNIT_core_USES ${_low} online)
set(UNIT_ui_USES ${_low} online core)
set(_sub ${_low} online core ui)
set(UNIT_cars_USES ${_sub} driving)
set(UNIT_driving_USES ${_sub})
set(UNIT_trading_USES ${_sub} cars driving)
set(UNIT_services_USES ${_sub} cars driving)
# The track gate reads the car trigger of the service shops.
set(UNIT_leisure_USES ${_sub} cars driving services)
# The office's decoy cars stand in the service areas.
set(UNIT_office_USES ${_sub} cars driving services)
set(UNIT_progression_USES ${_sub} cars)
set(UNIT_scenes_USES ${_sub} cars driving trading services office progression leisure)
set(UNIT_app_USES ${UNIT_scenes_USES} scenes engine_backend)

# The unit that owns a path relative to the source root ("" when none does):
# the one with the longest folder that holds it.
function(carlot_unit_of path out)
  set(best "")
  set(best_len 0)
  foreach(unit IN LISTS CARLOT_UNITS)
    set(dir "${UNIT_${unit}_DIR}/")
    string(LENGTH "${dir}" len)
    string(SUBSTRING "${path}" 0 ${len} head)
    if(head STREQUAL dir AND len GREATER best_len)
      set(best ${unit})
      set(best_len ${len})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Unity builds: each library, test and benchmark target compiles its sources
# in batches of CARLOT_UNITY_BATCH files per object (a unit may set its own
# UNIT_<unit>_UNITY_BATCH). Half the CPU of a clean build; -DCARLOT_UNITY=OFF
# gives one object per file for small rebuilds while working on a few files.
option(CARLOT_UNITY "Compile each target's sources in batches (unity build)" ON)
set(CARLOT_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
