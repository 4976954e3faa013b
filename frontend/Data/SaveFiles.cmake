# The save record sources, for targets that build them without the whole game library (the save
# tool and the save tests).
set(CARCOMBAT_SAVE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DataSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameDataSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSaveSystem.cpp)
