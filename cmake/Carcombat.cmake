# Shared build settings and the helpers every module's CMakeLists uses.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(GLM REQUIRED IMPORTED_TARGET glm)
pkg_check_modules(NLOHMANN_JSON REQUIRED IMPORTED_TARGET nlohmann_json)

add_library(carcombat_options INTERFACE)
target_compile_options(carcombat_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(carcombat_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(carcombat_options INTERFACE
  CARCOMBAT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
if(CARCOMBAT_WERROR)
  target_compile_options(carcombat_options INTERFACE -Werror)
endif()
if(CARCOMBAT_SANITIZE)
  target_compile_options(carcombat_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(carcombat_options INTERFACE -fsanitize=address,undefined)
endif()

# carcombat_module(NAME SOURCES... [DEPS targets...])
# One static library per engine or game module. Modules register component types in static
# initialisers, so every executable links them whole (see carcombat_link_modules).
function(carcombat_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_link_libraries(${name} PUBLIC carcombat_options ${M_DEPS})
endfunction()

# Links modules with --whole-archive so their self-registering component types are kept.
function(carcombat_link_modules target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# carcombat_test(NAME SOURCES... [LIBS modules...])
# A GoogleTest executable registered with CTest.
function(carcombat_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE carcombat_options GTest::gtest GTest::gmock GTest::gtest_main)
  carcombat_link_modules(${name} ${T_LIBS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "CARCOMBAT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
