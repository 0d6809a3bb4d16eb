# Refuses a window system that the target cannot have (PIVEK_WINDOW_SYSTEM,
# CMakeLists.txt): each needs its own kind of build, named by the preset.
#   qt     a Linux build (the window on Windows is the native program, win32)
#   win32  a Windows target (preset windows)
#   web    Emscripten for the browser (preset web)
#   none   any build
get_property(pivek_window_systems CACHE PIVEK_WINDOW_SYSTEM PROPERTY STRINGS)
if(NOT PIVEK_WINDOW_SYSTEM IN_LIST pivek_window_systems)
  string(REPLACE ";" ", " pivek_window_systems "${pivek_window_systems}")
  message(FATAL_ERROR "PIVEK_WINDOW_SYSTEM is '${PIVEK_WINDOW_SYSTEM}': "
                      "choose one of ${pivek_window_systems}")
endif()

if(PIVEK_WINDOW_SYSTEM STREQUAL "qt" AND (WIN32 OR EMSCRIPTEN))
  message(FATAL_ERROR "PIVEK_WINDOW_SYSTEM=qt needs a Linux target; the window on Windows is "
                      "the native program (win32, preset windows), in the browser the web "
                      "page (web, preset web)")
elseif(PIVEK_WINDOW_SYSTEM STREQUAL "win32" AND NOT WIN32)
  message(FATAL_ERROR "PIVEK_WINDOW_SYSTEM=win32 needs a Windows target (preset windows)")
elseif(PIVEK_WINDOW_SYSTEM STREQUAL "web"
       AND NOT (EMSCRIPTEN AND PIVEK_WASM_ENVIRONMENT STREQUAL "web"))
  message(FATAL_ERROR "PIVEK_WINDOW_SYSTEM=web needs Emscripten for the browser "
                      "(preset web: cmake/emscripten.cmake with PIVEK_WASM_ENVIRONMENT=web)")
endif()
