# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (tools/windows.sh uses it). The posix thread
# model: ICU needs std::mutex, which the win32 model of GCC 12 lacks. Programs are linked statically, so
# that each .exe is self-contained (no libstdc++, libgcc or winpthread DLL beside it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the Windows programs under Wine when it is there.
find_program(DALVORINE_WINE NAMES wine wine64)
if(DALVORINE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DALVORINE_WINE})
endif()
