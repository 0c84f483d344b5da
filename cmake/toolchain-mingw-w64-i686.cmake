# Cross-build of the libraries for 32-bit Windows with Debian's MinGW-w64 toolchain.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(VERDALIS_MINGW_TRIPLE i686-w64-mingw32)
# The POSIX thread model, whose C++ runtime has std::mutex (GoogleTest needs it);
# the DLLs link its threading library in statically, like the C++ runtime.
set(CMAKE_C_COMPILER ${VERDALIS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VERDALIS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VERDALIS_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${VERDALIS_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${VERDALIS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
