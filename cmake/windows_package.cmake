# Windows: the icon and the version resources inside the executables, the DLLs and Qt plugins
# installed beside them, and the NSIS installer and ZIP that CPack makes from that installation.
if(NOT WIN32)
  return()
endif()

enable_language(RC)
target_sources(tavrin-calculator PRIVATE ${CMAKE_SOURCE_DIR}/icon/tavrin-calculator.rc)

# The version resource of each executable, from the version of project(): FILEVERSION takes four
# numbers, the ones project() leaves out are 0.
set(TAVRIN_PUBLISHER "The Tavrin Calculator developers")
set(TAVRIN_RC_PUBLISHER ${TAVRIN_PUBLISHER})
set(TAVRIN_RC_COPYRIGHT "© ${TAVRIN_PUBLISHER}. Licensed under GPL-3.0-or-later.")
set(TAVRIN_RC_VERSION_COMMAS)
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number ${PROJECT_VERSION_${part}})
  if(number STREQUAL "")
    set(number 0)
  endif()
  list(APPEND TAVRIN_RC_VERSION_COMMAS ${number})
endforeach()
string(REPLACE ";" "," TAVRIN_RC_VERSION_COMMAS "${TAVRIN_RC_VERSION_COMMAS}")
function(tavrin_version_resource out name description)
  set(TAVRIN_RC_NAME ${name})
  set(TAVRIN_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_BINARY_DIR}/version-resources/${name}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/icon/version.rc.in ${rc} @ONLY)
  set(${out} ${rc} PARENT_SCOPE)
endfunction()
tavrin_version_resource(calculator_rc tavrin-calculator "Tavrin Calculator")
target_sources(tavrin-calculator PRIVATE ${calculator_rc})
# tools/ adds it to tavrin-evaluate, which is made there.
tavrin_version_resource(TAVRIN_EVALUATE_VERSION_RC tavrin-evaluate
                        "Tavrin Calculator command-line evaluator")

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
  set(TAVRIN_EXECUTABLES \"$<TARGET_FILE:tavrin-calculator>;$<TARGET_FILE:tavrin-evaluate>\")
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

# The licence and the README at the top of the installation, so in the ZIP too.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)

# The values below reach the installer's script as they are written here.
set(CPACK_VERBATIM_VARIABLES TRUE)
set(CPACK_PACKAGE_NAME "Tavrin Calculator")
set(CPACK_PACKAGE_VENDOR ${TAVRIN_PUBLISHER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A calculator and unit converter")
set(CPACK_PACKAGE_FILE_NAME "tavrin-calculator-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tavrin Calculator")
set(CPACK_PACKAGE_EXECUTABLES tavrin-calculator "Tavrin Calculator")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# One uninstall entry for every version, so that installing a newer one replaces the older.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Tavrin Calculator")
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include FileFunc.nsh")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/icon/calc.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/icon/calc.ico)
# The uninstall entry's icon, a Windows path below the installation folder.
string(REPLACE "/" "\\" CPACK_NSIS_INSTALLED_ICON_NAME
               "${CMAKE_INSTALL_BINDIR}/tavrin-calculator.exe")
set(CPACK_NSIS_DISPLAY_NAME "Tavrin Calculator")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The size that "Installed apps" shows, in KiB, measured once the files are in place.
set(uninstall_key
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  IntFmt $0 \"0x%08X\" $0
  WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" $0")
include(CPack)
