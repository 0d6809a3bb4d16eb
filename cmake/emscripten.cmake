# Build for WebAssembly with Debian's Emscripten (package emscripten).
#
# Wraps Emscripten's own CMake platform and adds what every pivek build for
# WebAssembly shares:
#   - Debian's emcc runs parts of itself on Node and finds their modules
#     (acorn, terser) in /usr/share/nodejs only through NODE_PATH: set here for
#     configuring, and for building through a launcher in front of every
#     compile and link, so that a plain `cmake --build` works too;
#   - the system libraries come from Debian's prebuilt, read-only cache
#     (/usr/share/emscripten/cache): nothing is built on first use;
#   - C++ exceptions are WebAssembly's own (-fwasm-exceptions): every floating
#     point error is a FloatError thrown and caught, and without this flag
#     Emscripten would abort at the first throw;
#   - -ffp-contract=off comes with pivek_util as on every compiler (clang
#     would otherwise fuse a multiplication and an addition).
#
# PIVEK_WASM_ENVIRONMENT says where the programs run:
#   node  programs started as `node program.js` (the console program and the
#         tests; CTest runs them through CMAKE_CROSSCOMPILING_EMULATOR = node):
#         the host's files and standard streams (NODERAWFS), compiled at start
#         without waiting (Node runs main before an asynchronous compilation
#         would finish), the exit code handed to Node;
#   web   a page in the browser: only the shared flags, the page's target adds
#         its own link options.

set(PIVEK_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Emscripten's installation")
set(PIVEK_WASM_ENVIRONMENT node CACHE STRING "Where the WebAssembly programs run: node or web")
set_property(CACHE PIVEK_WASM_ENVIRONMENT PROPERTY STRINGS node web)
set(PIVEK_NODE_PATH /usr/share/nodejs CACHE PATH "Node modules that emcc itself needs")

set(ENV{NODE_PATH} ${PIVEK_NODE_PATH})
include(${PIVEK_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(PIVEK_EMCC_ENV ${CMAKE_COMMAND} -E env NODE_PATH=${PIVEK_NODE_PATH})
set(CMAKE_C_COMPILER_LAUNCHER ${PIVEK_EMCC_ENV})
set(CMAKE_CXX_COMPILER_LAUNCHER ${PIVEK_EMCC_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${PIVEK_EMCC_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${PIVEK_EMCC_ENV})

set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")
if(PIVEK_WASM_ENVIRONMENT STREQUAL "node")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
         " -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1")
elseif(NOT PIVEK_WASM_ENVIRONMENT STREQUAL "web")
  message(FATAL_ERROR "PIVEK_WASM_ENVIRONMENT is '${PIVEK_WASM_ENVIRONMENT}', not node or web")
endif()
