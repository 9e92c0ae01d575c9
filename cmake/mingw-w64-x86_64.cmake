# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX thread model, which std::thread
# and Qt need). Libraries built for Windows are found in the directories of CMAKE_PREFIX_PATH and
# in the MinGW sysroot, never in the build machine's /usr; programs (moc, rcc, uic) come from the
# build machine. Test executables run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVRIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVRIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVRIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVRIN_MINGW_TRIPLE}-windres)

# The prefixes given in CMAKE_PREFIX_PATH (or CMAKE_FIND_ROOT_PATH) are roots of their own: paths
# already under a root are searched as they are.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TAVRIN_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TAVRIN_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TAVRIN_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVRIN_WINE64})
endif()
