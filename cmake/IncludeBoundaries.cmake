# The include boundaries: every folder outside platform/ that holds code belongs to one module,
# and a file may include only
#   - headers of its own module,
#   - headers of the modules its module declares in DEPS, and theirs in turn (game modules and the
#     public headers of engine modules alike),
# and never an engine-internal header (a platform/ header named *Internal.h, or one listed below)
# nor a third-party library's header, whose types stay inside platform/ (unless the module is
# marked LIBRARY_HEADERS, as the save tool's JSON writer is).
#
# carcombat_boundary(MODULE FOLDERS folders... DEPS modules... [LIBRARY_HEADERS]) records a module;
# carcombat_check_boundaries() runs the check at configure time and registers the same check as
# the test "build.IncludeBoundaries", which reads the tree as it is when the suite runs.

set(CARCOMBAT_PLATFORM_INTERNAL_HEADERS platform/input/SdlEvents.h)

function(carcombat_boundary module)
  cmake_parse_arguments(B "LIBRARY_HEADERS" "" "FOLDERS;DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY CARCOMBAT_BOUNDARY_MODULES ${module})
  set_property(GLOBAL PROPERTY CARCOMBAT_BOUNDARY_FOLDERS_${module} ${B_FOLDERS})
  set_property(GLOBAL PROPERTY CARCOMBAT_BOUNDARY_DEPS_${module} ${B_DEPS})
  set_property(GLOBAL PROPERTY CARCOMBAT_BOUNDARY_LIBRARY_HEADERS_${module} ${B_LIBRARY_HEADERS})
endfunction()

function(carcombat_check_boundaries)
  get_property(modules GLOBAL PROPERTY CARCOMBAT_BOUNDARY_MODULES)
  set(map "# Written by cmake/IncludeBoundaries.cmake: the modules, their folders and what they may include.\n")
  string(APPEND map "set(BOUNDARY_MODULES ${modules})\n")
  string(APPEND map "set(BOUNDARY_INTERNAL_HEADERS ${CARCOMBAT_PLATFORM_INTERNAL_HEADERS})\n")
  foreach(module ${modules})
    get_property(folders GLOBAL PROPERTY CARCOMBAT_BOUNDARY_FOLDERS_${module})
    get_property(deps GLOBAL PROPERTY CARCOMBAT_BOUNDARY_DEPS_${module})
    get_property(libs GLOBAL PROPERTY CARCOMBAT_BOUNDARY_LIBRARY_HEADERS_${module})
    carcombat_module_closure(allowed ${module} ${deps})
    string(APPEND map "set(BOUNDARY_FOLDERS_${module} ${folders})\n")
    string(APPEND map "set(BOUNDARY_ALLOWED_${module} ${allowed})\n")
    string(APPEND map "set(BOUNDARY_LIBRARY_HEADERS_${module} ${libs})\n")
  endforeach()
  set(map_file ${PROJECT_BINARY_DIR}/IncludeBoundaries.map.cmake)
  file(WRITE ${map_file} "${map}")

  set(BOUNDARY_ROOT ${PROJECT_SOURCE_DIR})
  set(BOUNDARY_MAP ${map_file})
  include(${PROJECT_SOURCE_DIR}/cmake/CheckIncludeBoundaries.cmake)
  if(boundary_errors)
    list(JOIN boundary_errors "\n  " text)
    message(FATAL_ERROR "Includes that cross a module boundary:\n  ${text}\n"
                        "Declare the dependency in DEPS (if it points down the module order in "
                        "cmake/Game.cmake) or reach the other module without an include.")
  endif()
  if(CARCOMBAT_TESTS)
    add_test(NAME build.IncludeBoundaries
             COMMAND ${CMAKE_COMMAND} -DBOUNDARY_ROOT=${PROJECT_SOURCE_DIR} -DBOUNDARY_MAP=${map_file}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeBoundaries.cmake)
  endif()
endfunction()
