# The game's own code: one library per subsystem, each built from every .cpp below its folders, so
# a new file in a new subfolder builds with no edit here. A module may include the platform/ public
# headers of the engine modules it links and the headers of the game modules it declares (and
# theirs in turn), nothing else; the include check below refuses the configure otherwise, and the
# test "build.IncludeBoundaries" fails the suite on files changed since.
#
# The order, lowest first, and why each arrow points the way it does:
#   common    names, tags and the match object's mode questions. Every subsystem asks which mode
#             is running; the questions name the mode managers by their registered type names, so
#             asking needs no include of match/.
#   cars      -> common. Driving, input tables, cameras, nitro, health, the combat drivers: what a
#             car is, with no knowledge of what shoots at it or which screen launched it.
#   combat    -> cars. Weapons, items and pick-ups act on cars: their health, their input tables
#             and their drivers' targets. Nothing in a car names a weapon.
#   save      -> common. (frontend/Data) The save records and files. It knows no screen: the hub
#             hands it the profile as a PlayerProfileSource, so the save tool, the save tests and
#             the benchmark link it alone.
#   menus     -> combat, save. (frontend/Menu) The screens read, change and save the profile and
#             put real cars (and what they carry) on the turntable.
#   accounts  -> menus. (accounts/) The web service protocol and the account and ranking screens.
#             Those screens read and write the hub's profile (SelectionMenuManager: username,
#             logged, Money), save it through SaveSystem::SavePlayer, and page through the level
#             menu's arenas (LevelMenuManager), so accounts sits above the menus; no menu screen
#             calls the web service.
#   match     -> accounts. The mode managers run the cars and items, post results to the web
#             service, write the credits into the save and return to the menu.
#   app       -> match. The executable sets up the engine and loads the first scene.
# Where a lower module must reach a higher one it goes through the match object, a
# Ref<Component> found by name, or an engine message, never an include.
include(${PROJECT_SOURCE_DIR}/cmake/IncludeBoundaries.cmake)

set(CARCOMBAT_ENGINE_MODULES)
foreach(module core data io net physics input audio render ui fx)
  if(TARGET platform_${module})
    list(APPEND CARCOMBAT_ENGINE_MODULES platform_${module})
  endif()
endforeach()

# carcombat_game_module(NAME FOLDERS folders... DEPS modules...)
function(carcombat_game_module name)
  cmake_parse_arguments(G "" "" "FOLDERS;DEPS" ${ARGN})
  set(sources)
  foreach(folder ${G_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  carcombat_module(carcombat_${name} SOURCES ${sources} DEPS ${G_DEPS})
  carcombat_boundary(carcombat_${name} FOLDERS ${G_FOLDERS} DEPS ${G_DEPS})
endfunction()

carcombat_game_module(common FOLDERS common DEPS platform_core)
carcombat_game_module(cars FOLDERS cars DEPS carcombat_common ${CARCOMBAT_ENGINE_MODULES})
carcombat_game_module(combat FOLDERS combat DEPS carcombat_cars)
carcombat_game_module(save FOLDERS frontend/Data DEPS carcombat_common platform_io)
carcombat_game_module(menus FOLDERS frontend/Menu DEPS carcombat_combat carcombat_save)
carcombat_game_module(accounts FOLDERS accounts DEPS carcombat_menus)
carcombat_game_module(match FOLDERS match DEPS carcombat_accounts)

# The whole game, for the executable and the tests that load real content: linking it links every
# module's objects, so every component type registers itself.
add_library(carcombat_game INTERFACE)
set_property(GLOBAL PROPERTY CARCOMBAT_MODULE_DEPS_carcombat_game carcombat_match)
