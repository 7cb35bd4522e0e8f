# The game's layers. A unit is a set of files (regexes over the path from the
# source root; the first unit whose regex matches a file owns it) and the
# units its files may include. The libraries are built from the same sets, so
# this table is both the link graph and the include rule that
# layout.IncludeDirections checks.
#
# To add a unit: give it a FILES regex, list what it USES, and put it in
# CARLOT_UNITS before any unit whose regex would also match its files.

set(CARLOT_UNITS
  engine_backend engine
  core_base driving_records progression_records cars_records office_records leisure_records core_records
  ui_base online_server online core_panels core ui
  cars driving trading services office progression leisure
  scenes app)

set(UNIT_engine_backend_FILES "^engine/backend/desktop/")
set(UNIT_engine_FILES "^engine/")
# The hub, the bases and helpers, and the date and JSON map records under them.
set(UNIT_core_base_FILES "^core/(base|hub|helpers)/|^core/save/(DateTime|JsonMaps|ISaveable)\\.")
# Records the root save holds that live with their subsystems.
set(UNIT_driving_records_FILES "^driving/wheels/TransmissionSystemType\\.h$")
set(UNIT_progression_records_FILES "^progression/((ExpData|MissionEventType|MissionsSaveData|Skill|SkillManagerSaveData)\\.|TutorialManager\\.h$)")
set(UNIT_cars_records_FILES "^cars/(AssetLink|CarAssetsJson|CarCreator|CarData|CarHelpers|CarPartController|CarPartObject|CarSaveData|CarSmallAssets|CarValues|CarsData|ICar|LuxuryCarSelection|NewTuningCarData|SaveVector3)\\.")
set(UNIT_office_records_FILES "^office/(OfficeSaveData|UserDecorationData)\\.")
set(UNIT_leisure_records_FILES "^leisure/CityDragCarsData\\.")
set(UNIT_core_records_FILES "^core/save/(GameData|GameDataHandler|UserProgressData|PartRecords)\\.|^core/game/GameManagerSave\\.h$")
# Plain localised string lists the clock and the loading panel show.
set(UNIT_ui_base_FILES "^ui/panels/StringLibrary\\.")
# The services' own server executable, on the online library.
set(UNIT_online_server_FILES "^online/server/")
set(UNIT_online_FILES "^online/")
# Subsystem 1's own screens sit on the panel framework.
set(UNIT_core_panels_FILES "^core/[a-z]+/[A-Za-z]*Panel\\.(h|cpp)$")
set(UNIT_core_FILES "^core/")
set(UNIT_ui_FILES "^ui/")
foreach(sub cars driving trading services office progression leisure scenes app)
  set(UNIT_${sub}_FILES "^${sub}/")
endforeach()

set(_low engine core_base ui_base core_records cars_records office_records progression_records leisure_records driving_records)
set(UNIT_engine_USES "")
set(UNIT_engine_backend_USES engine)
set(UNIT_core_base_USES engine)
set(UNIT_ui_base_USES engine)
set(UNIT_driving_records_USES engine)
set(UNIT_progression_records_USES engine core_base)
set(UNIT_cars_records_USES engine core_base driving_records progression_records)
set(UNIT_office_records_USES engine core_base cars_records)
set(UNIT_leisure_records_USES engine core_base cars_records)
set(UNIT_core_records_USES engine core_base cars_records office_records progression_records leisure_records)
set(UNIT_online_USES ${_low})
set(UNIT_online_server_USES engine core_base online)
set(UNIT_core_USES ${_low} online)
set(UNIT_ui_USES ${_low} online core)
set(UNIT_core_panels_USES ${_low} online core ui)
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
set(UNIT_scenes_USES ${_sub} core_panels cars driving trading services office progression leisure)
set(UNIT_app_USES ${UNIT_scenes_USES} scenes engine_backend)

# The unit that owns a path relative to the source root ("" when none does).
function(carlot_unit_of path out)
  foreach(unit IN LISTS CARLOT_UNITS)
    if(path MATCHES "${UNIT_${unit}_FILES}")
      set(${out} ${unit} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()
