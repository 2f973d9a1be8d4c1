# SPDX-License-Identifier: LicenseRef-proprietary
# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (POSIX threads,
# which Qt 6 needs). Used both for Qt itself and for the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

# Tools run on the build machine; libraries, headers and packages come only
# from the Windows roots (the mingw-w64 sysroot and whatever the caller adds,
# such as the cross-built Qt).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every function and datum in a section of its own, so that the final link
# can drop what the program never reaches: most of a static Qt.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
# The C++ runtime, libgcc and winpthread linked in: the exe needs no DLL
# beside it but Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")
