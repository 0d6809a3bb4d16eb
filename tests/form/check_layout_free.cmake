# cmake -DLAYOUT_FREE=a.o|b.o|... -DLAYOUT_USER=c.o|... -DHEADER=pivekform.h
#       -DGENERATOR=<CMake generator> -DMAKE_PROGRAM=<its build program>
#       -DBUILD_DIR=<the build folder> -P check_layout_free.cmake
#
# Fails when an object of LAYOUT_FREE was compiled with HEADER among its
# includes, when an object of LAYOUT_USER was compiled without it (then the
# dependency records do not say what this check reads in them), or when an
# object has no dependency record at all. The records are the compiler's
# dependency files beside the objects (Makefile generators), or, with Ninja,
# which takes those files into its log and deletes them, what `ninja -t deps`
# prints from that log.
foreach(var LAYOUT_FREE LAYOUT_USER HEADER GENERATOR BUILD_DIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "check_layout_free.cmake: ${var} not given")
  endif()
endforeach()
string(REPLACE "|" ";" layout_free "${LAYOUT_FREE}")
string(REPLACE "|" ";" layout_user "${LAYOUT_USER}")
string(REPLACE "." "\\." header_pattern "${HEADER}")
set(header_pattern "(^|[/\\\\ ])${header_pattern}( |\\\\|$)")

# With Ninja: the dependency records of all objects at once, as
# ninja_deps_<object> variables holding the included files.
if(GENERATOR MATCHES "Ninja")
  set(relative_objects "")
  foreach(object IN LISTS layout_free layout_user)
    file(RELATIVE_PATH relative "${BUILD_DIR}" "${object}")
    list(APPEND relative_objects "${relative}")
  endforeach()
  execute_process(COMMAND "${MAKE_PROGRAM}" -C "${BUILD_DIR}" -t deps ${relative_objects}
                  OUTPUT_VARIABLE ninja_deps RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${MAKE_PROGRAM} -t deps failed in ${BUILD_DIR}")
  endif()
  string(REPLACE ";" "\\;" ninja_deps "${ninja_deps}")
  string(REPLACE "\n" ";" ninja_deps "${ninja_deps}")
  set(current "")
  foreach(line IN LISTS ninja_deps)
    if(line MATCHES "^([^ ].*): #deps [0-9]+")
      set(current "${CMAKE_MATCH_1}")
      set(ninja_record_${current} TRUE)
    elseif(current AND line MATCHES "^ +(.+)$")
      list(APPEND ninja_deps_${current} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

# Whether the dependency record of `object` names the header; fails without one.
function(includes_header object result)
  if(GENERATOR MATCHES "Ninja")
    file(RELATIVE_PATH relative "${BUILD_DIR}" "${object}")
    if(NOT ninja_record_${relative})
      message(FATAL_ERROR "no dependency record of ${relative} in Ninja's log: build the "
                          "targets first")
    endif()
    set(lines ${ninja_deps_${relative}})
  else()
    set(depfile "${object}.d")
    if(NOT EXISTS "${depfile}")
      message(FATAL_ERROR "no dependency file ${depfile}: build the targets first "
                          "(the check reads the dependency files the compiler writes "
                          "beside the objects with the Makefile generator)")
    endif()
    file(STRINGS "${depfile}" lines)
  endif()
  set(found FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "${header_pattern}")
      set(found TRUE)
      break()
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

set(offenders "")
list(LENGTH layout_free free_count)
foreach(object IN LISTS layout_free)
  includes_header("${object}" found)
  if(found)
    list(APPEND offenders "${object}")
  endif()
endforeach()

foreach(object IN LISTS layout_user)
  includes_header("${object}" found)
  if(NOT found)
    message(FATAL_ERROR "${object} includes no ${HEADER} by its dependency file: "
                        "the check would not see the header where it is included")
  endif()
endforeach()

if(offenders)
  list(JOIN offenders "\n  " offenders)
  message(FATAL_ERROR "built with the window's layout (${HEADER}):\n  ${offenders}")
endif()
message(STATUS "${free_count} objects of the calculation and the console program, "
               "none with ${HEADER}")
