# Windows: the icon inside the executable, the DLLs and Qt plugins installed beside it, and the
# NSIS installer and ZIP that CPack makes from that installation.
if(NOT WIN32)
  return()
endif()

enable_language(RC)
target_sources(tavrin-calculator PRIVATE ${CMAKE_SOURCE_DIR}/icon/tavrin-calculator.rc)

# Every DLL the program loads, found in the prefixes of its libraries and of the compiler's
# runtime; the system's own DLLs are left out.
set(tavrin_dll_dirs)
foreach(dir IN LISTS CMAKE_PREFIX_PATH CMAKE_FIND_ROOT_PATH)
  list(APPEND tavrin_dll_dirs ${dir}/bin ${dir}/lib)
endforeach()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE tavrin_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(tavrin_libstdcxx_dir "${tavrin_libstdcxx}" DIRECTORY)
list(APPEND tavrin_dll_dirs ${tavrin_libstdcxx_dir})
# Qt finds its plugins in these folders beside the program: the platform, the .ico reader for the
# window icon, and the native widget style.
foreach(plugin platforms/QWindowsIntegrationPlugin imageformats/QICOPlugin
               styles/QWindowsVistaStylePlugin)
  get_filename_component(folder ${plugin} DIRECTORY)
  get_filename_component(name ${plugin} NAME)
  if(TARGET Qt6::${name})
    install(FILES $<TARGET_FILE:Qt6::${name}> DESTINATION ${CMAKE_INSTALL_BINDIR}/${folder})
  endif()
endforeach()

set(TAVRIN_OBJDUMP)
if(CMAKE_CROSSCOMPILING)
  find_program(TAVRIN_OBJDUMP NAMES ${TAVRIN_MINGW_TRIPLE}-objdump objdump REQUIRED)
endif()
install(CODE "
  set(TAVRIN_EXECUTABLE \"$<TARGET_FILE:tavrin-calculator>\")
  set(TAVRIN_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TAVRIN_DLL_DIRS \"${tavrin_dll_dirs}\")
  set(TAVRIN_OBJDUMP \"${TAVRIN_OBJDUMP}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/install_runtime_dlls.cmake\")")

# Strip the DLLs as they are installed (the executable with --strip or CPACK_STRIP_FILES).
if(CMAKE_STRIP)
  install(CODE "
    file(GLOB_RECURSE dlls \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/*.dll\")
    foreach(dll IN LISTS dlls)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\")
    endforeach()")
endif()

set(CPACK_PACKAGE_NAME "Tavrin Calculator")
set(CPACK_PACKAGE_VENDOR "Tavrin")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A calculator and unit converter")
set(CPACK_PACKAGE_FILE_NAME "tavrin-calculator-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tavrin Calculator")
set(CPACK_PACKAGE_EXECUTABLES tavrin-calculator "Tavrin Calculator")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/icon/calc.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/icon/calc.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${CMAKE_INSTALL_BINDIR}/tavrin-calculator.exe)
set(CPACK_NSIS_DISPLAY_NAME "Tavrin Calculator")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
include(CPack)
