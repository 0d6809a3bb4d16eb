# The host tools of a cross build: programs that run on the build machine
# while the cross build is built or tested, built by a build of this project
# for the build machine inside the cross build's folder (<build>/host, with
# the build machine's compilers and the same generator), so that a cross
# build needs no other build folder:
#   - always the icon tool's images (tools/icon): the Windows program's
#     MAINICON and the installer's icon (PIVEK_HOST_ICON_DIR), the web page's
#     icons (PIVEK_HOST_WEB_ICON_DIR);
#   - for Windows, the tool that fills the lists of the inputs into the
#     read-mes (tools/formdocs, PIVEK_HOST_FORMDOCS);
#   - with PIVEK_HOST_TEST_TOOLS, what the test scripts of the cross build
#     run beside it: the Linux pivek-calc as the reference of the results,
#     the trip generator tripgen, form-facts and the frame-buffer probe
#     x11probe (this needs the packages of the Linux tests).
# The target pivek_host_tools builds them; it is part of `all`. A cross build
# without a window (arm64, wasm) needs none unless PIVEK_HOST_TEST_TOOLS asks.
if(NOT (CMAKE_CROSSCOMPILING OR EMSCRIPTEN))
  return()
endif()
include(ExternalProject)

option(PIVEK_HOST_TEST_TOOLS
       "Also build the host programs that the cross build's test scripts use (<build>/host)" OFF)
if(PIVEK_WINDOW_SYSTEM STREQUAL "none" AND NOT PIVEK_HOST_TEST_TOOLS)
  return()
endif()

set(PIVEK_HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(PIVEK_HOST_ICON_DIR ${PIVEK_HOST_DIR}/tools/icon/icons)
set(PIVEK_HOST_WEB_ICON_DIR ${PIVEK_HOST_DIR}/tools/icon/icons-web)

set(pivek_host_targets pivek_icon_files pivek_web_icon_files)
set(pivek_host_byproducts ${PIVEK_HOST_ICON_DIR}/pivek.ico ${PIVEK_HOST_WEB_ICON_DIR}/pivek-192.png
                          ${PIVEK_HOST_WEB_ICON_DIR}/pivek-512.png
                          ${PIVEK_HOST_WEB_ICON_DIR}/pivek-maskable-512.png)
foreach(size 16 24 32 48 256)
  list(APPEND pivek_host_byproducts ${PIVEK_HOST_ICON_DIR}/pivek-${size}.png)
endforeach()
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(PIVEK_HOST_FORMDOCS ${PIVEK_HOST_DIR}/tools/formdocs/pivek_formdocs)
  list(APPEND pivek_host_targets pivek_formdocs)
  list(APPEND pivek_host_byproducts ${PIVEK_HOST_FORMDOCS})
endif()
if(PIVEK_HOST_TEST_TOOLS)
  set(pivek_host_settings -DPIVEK_WINDOW_SYSTEM=qt -DPIVEK_BUILD_TESTS=ON)
  list(APPEND pivek_host_targets pivek-calc tripgen form-facts x11probe)
else()
  set(pivek_host_settings -DPIVEK_WINDOW_SYSTEM=none -DPIVEK_BUILD_TESTS=OFF)
endif()

ExternalProject_Add(pivek_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PIVEK_HOST_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release ${pivek_host_settings}
             -DPIVEK_BUILD_BENCH=OFF -DPIVEK_BUILD_FUZZ=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${pivek_host_targets}
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${pivek_host_byproducts}
  INSTALL_COMMAND ""
  STEP_TARGETS build
)
# The build for the build machine is configured again whenever a CMake file
# of the project changes, so that it knows a target added there before it is
# asked to build it.
file(GLOB_RECURSE pivek_host_cmake_files
     ${PROJECT_SOURCE_DIR}/cmake/*.cmake ${PROJECT_SOURCE_DIR}/src/CMakeLists.txt
     ${PROJECT_SOURCE_DIR}/tools/CMakeLists.txt ${PROJECT_SOURCE_DIR}/tests/CMakeLists.txt
     ${PROJECT_SOURCE_DIR}/packaging/CMakeLists.txt)
ExternalProject_Add_StepDependencies(pivek_host_tools configure
                                     ${PROJECT_SOURCE_DIR}/CMakeLists.txt ${pivek_host_cmake_files})
