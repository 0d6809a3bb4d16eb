# Cross build for 64-bit ARM Linux (AArch64) with Debian's cross compiler
# (g++-aarch64-linux-gnu).
#
# Everything is linked statically, so that the programs run on any ARM64
# Linux, whatever its C library, and on this machine under qemu-aarch64
# (Debian qemu-user) without an ARM64 system root: CTest and the test
# discovery start them through CMAKE_CROSSCOMPILING_EMULATOR.
#
# The ARM64 compilers fuse a multiplication and an addition into one
# multiply-add by default; pivek_util hands -ffp-contract=off on to every
# target that computes with extended values, which keeps each operation
# rounded on its own here too.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(PIVEK_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${PIVEK_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${PIVEK_CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${PIVEK_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(PIVEK_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(PIVEK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PIVEK_QEMU_AARCH64})
endif()
