# cmake -DLAYOUT_FREE=a.o|b.o|... -DLAYOUT_USER=c.o|... -DHEADER=pivekform.h -P check_layout_free.cmake
#
# Fails when an object of LAYOUT_FREE was compiled with HEADER among its
# includes, when an object of LAYOUT_USER was compiled without it (then the
# dependency files do not say what this check reads in them), or when an
# object has no dependency file at all.
foreach(var LAYOUT_FREE LAYOUT_USER HEADER)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "check_layout_free.cmake: ${var} not given")
  endif()
endforeach()
string(REPLACE "|" ";" layout_free "${LAYOUT_FREE}")
string(REPLACE "|" ";" layout_user "${LAYOUT_USER}")
string(REPLACE "." "\\." header_pattern "${HEADER}")
set(header_pattern "(^|[/\\\\ ])${header_pattern}( |\\\\|$)")

# Whether the dependency file of `object` names the header; fails without one.
function(includes_header object result)
  set(depfile "${object}.d")
  if(NOT EXISTS "${depfile}")
    message(FATAL_ERROR "no dependency file ${depfile}: build the targets first "
                        "(the check reads the dependency files the compiler writes "
                        "beside the objects with the Makefile generator)")
  endif()
  file(STRINGS "${depfile}" lines)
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
