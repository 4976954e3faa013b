# The game's own code: every subsystem folder goes into one library, which the executable and the
# game tests link whole so that every component type registers itself.
file(GLOB_RECURSE CARCOMBAT_GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/common/*.cpp
  ${PROJECT_SOURCE_DIR}/cars/*.cpp
  ${PROJECT_SOURCE_DIR}/match/*.cpp
  ${PROJECT_SOURCE_DIR}/combat/*.cpp
  ${PROJECT_SOURCE_DIR}/frontend/*.cpp
  ${PROJECT_SOURCE_DIR}/accounts/*.cpp)
set(CARCOMBAT_ENGINE_MODULES)
foreach(module core data io net physics input audio render ui fx)
  if(TARGET platform_${module})
    list(APPEND CARCOMBAT_ENGINE_MODULES platform_${module})
  endif()
endforeach()
if(CARCOMBAT_GAME_SOURCES)
  carcombat_module(carcombat_game SOURCES ${CARCOMBAT_GAME_SOURCES} DEPS ${CARCOMBAT_ENGINE_MODULES})
endif()
