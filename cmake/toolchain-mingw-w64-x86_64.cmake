# Cross-build of the libraries for 64-bit Windows with Debian's MinGW-w64 toolchain.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VERDALIS_MINGW_TRIPLE x86_64-w64-mingw32)
# The win32 thread model: the libraries need no threads, and so no threading DLL.
set(CMAKE_C_COMPILER ${VERDALIS_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${VERDALIS_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${VERDALIS_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${VERDALIS_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${VERDALIS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine; it starts headless and quiet, in the prefix the
# caller sets up (WINEPREFIX).
set(CMAKE_CROSSCOMPILING_EMULATOR wine64)
