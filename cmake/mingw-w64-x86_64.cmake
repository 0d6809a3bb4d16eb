# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
#
# The -posix compilers are used: their C++ library has std::thread and
# std::mutex (on winpthreads), which GoogleTest needs. Everything is linked
# statically, the C++ and GCC run-times and winpthreads included, so that the
# programs need no DLL beyond those every Windows has.
#
# Programs built here run on Linux under Wine: CMAKE_CROSSCOMPILING_EMULATOR
# is cmake/wine-run.sh with a Wine prefix of the build's own (build folder/wine),
# so that CTest and the test discovery start the .exe files through Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PIVEK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PIVEK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PIVEK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PIVEK_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PIVEK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(PIVEK_WINE NAMES wine wine64)
if(PIVEK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine")
endif()
