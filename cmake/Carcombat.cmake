# Shared build settings and the helpers every module's CMakeLists uses.

# A compiler cache, where one is installed, keeps rebuilds of several checkouts cheap.
find_program(CARCOMBAT_CCACHE ccache)
if(CARCOMBAT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${CARCOMBAT_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CARCOMBAT_CCACHE})
endif()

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
  # float-cast-overflow is not part of "undefined": a NaN or out-of-range float turned into an
  # integer must stop the run too.
  target_compile_options(carcombat_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(carcombat_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# carcombat_module(NAME [HOT] SOURCES... [DEPS targets...])
# One library per engine or game module. Modules register their component types in static
# initialisers, which a static archive would drop when nothing names them, so modules are object
# libraries: every executable links the objects of each module it needs, and of their modules in
# turn (carcombat_link_modules), exactly once.
# HOT: code that runs for every car on every physics step; the optimised build compiles it at -O3
# (about 5 % fewer instructions for a match, the same floating-point results: there is no
# -ffast-math and no FMA contraction on the baseline x86-64 target). The rest stays at -O2, where
# GCC 12 gives no false -Wrestrict on string code.
function(carcombat_module name)
  cmake_parse_arguments(M "HOT" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} OBJECT ${M_SOURCES})
  target_link_libraries(${name} PUBLIC carcombat_options ${M_DEPS})
  if(M_HOT)
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O3>)
  endif()
  set(module_deps)
  foreach(dep ${M_DEPS})
    if(dep MATCHES "^(platform_|carcombat_)")
      list(APPEND module_deps ${dep})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY CARCOMBAT_MODULE_DEPS_${name} "${module_deps}")
endfunction()

function(carcombat_module_closure out)
  set(result)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST result)
      continue()
    endif()
    list(APPEND result ${item})
    get_property(deps GLOBAL PROPERTY CARCOMBAT_MODULE_DEPS_${item})
    list(APPEND queue ${deps})
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links the objects of these modules and of every module they need.
function(carcombat_link_modules target)
  set(modules)
  set(others)
  foreach(lib ${ARGN})
    if(lib MATCHES "^(platform_|carcombat_)")
      list(APPEND modules ${lib})
    else()
      list(APPEND others ${lib})
    endif()
  endforeach()
  carcombat_module_closure(all ${modules})
  foreach(m ${all})
    target_link_libraries(${target} PRIVATE ${m})
  endforeach()
  target_link_libraries(${target} PRIVATE ${others})
endfunction()

# Every test has a time-out, so a hang fails at once with the test's name instead of stalling the
# run. The limits are a few times a test's normal run; the sanitizer build runs several times
# slower, so its limits are scaled up.
if(CARCOMBAT_SANITIZE)
  set(CARCOMBAT_TEST_TIMEOUT_SCALE 6)
else()
  set(CARCOMBAT_TEST_TIMEOUT_SCALE 1)
endif()
# The longest unit test runs about 4 s on a loaded machine.
set(CARCOMBAT_UNIT_TEST_TIMEOUT 30)
# The end-to-end runs: most take 1 to 10 s, the longest about 25 s.
set(CARCOMBAT_E2E_TEST_TIMEOUT 90)

# carcombat_timeout(OUT SECONDS): the limit for a test of that normal size, in this build.
function(carcombat_timeout out seconds)
  math(EXPR scaled "${seconds} * ${CARCOMBAT_TEST_TIMEOUT_SCALE}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

# carcombat_test(NAME SOURCES... [LIBS modules...] [TIMEOUT seconds])
# A GoogleTest executable registered with CTest, each of its tests with the time-out.
function(carcombat_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT ${CARCOMBAT_UNIT_TEST_TIMEOUT})
  endif()
  carcombat_timeout(timeout ${T_TIMEOUT})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE carcombat_options GTest::gtest GTest::gmock GTest::gtest_main)
  carcombat_link_modules(${name} ${T_LIBS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "CARCOMBAT_SOURCE_DIR=${PROJECT_SOURCE_DIR}" TIMEOUT ${timeout})
endfunction()

# Every test registered with add_test below tests/ gets the end-to-end limit, unless its folder
# sets a time-out of its own after registering it.
function(carcombat_add_test_with_timeout)
  _add_test(${ARGV})
  if(ARGV0 STREQUAL "NAME")
    carcombat_timeout(timeout ${CARCOMBAT_E2E_TEST_TIMEOUT})
    set_tests_properties(${ARGV1} PROPERTIES TIMEOUT ${timeout})
  endif()
endfunction()
