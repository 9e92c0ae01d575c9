# Installs the build into a temporary prefix and checks what lands there: the program with its
# icon inside, calc.ico beside it, every DLL it loads and Qt's plugins. Then runs the start-up
# probe from the installed bin directory with nothing else on the DLL or plugin path, so the
# window must come up from what was installed alone and take the installed calc.ico.
# Usage: cmake -DBUILD_DIR=... -DPROBE=... [-DEMULATOR=wine64] -P install_test_windows.cmake
set(prefix ${BUILD_DIR}/install-test)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

foreach(pattern tavrin-calculator.exe calc.ico Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgmp-*.dll
                libstdc++-*.dll libwinpthread-*.dll platforms/qwindows.dll
                imageformats/qico.dll)
  file(GLOB found ${prefix}/bin/${pattern})
  if(NOT found)
    message(FATAL_ERROR "not installed: bin/${pattern}")
  endif()
endforeach()

# The first image of calc.ico is stored in the executable as its icon resource.
file(READ ${prefix}/bin/calc.ico ico HEX)
string(SUBSTRING "${ico}" 28 8 size_le)
string(SUBSTRING "${ico}" 36 8 offset_le)
foreach(field size offset)
  set(value 0)
  foreach(byte 3 2 1 0)
    math(EXPR at "${byte} * 2")
    string(SUBSTRING "${${field}_le}" ${at} 2 hex)
    math(EXPR value "${value} * 256 + 0x${hex}")
  endforeach()
  set(${field} ${value})
endforeach()
math(EXPR start "${offset} * 2")
if(size GREATER 256)
  set(size 256)
endif()
math(EXPR length "${size} * 2")
string(SUBSTRING "${ico}" ${start} ${length} image)
file(READ ${prefix}/bin/tavrin-calculator.exe exe HEX)
string(FIND "${exe}" "${image}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the executable does not carry the icon")
endif()

get_filename_component(probe_name ${PROBE} NAME)
file(COPY ${PROBE} DESTINATION ${prefix}/bin)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=WINEPATH --unset=QT_PLUGIN_PATH
                        --unset=QT_QPA_PLATFORM ${EMULATOR} ${prefix}/bin/${probe_name}
                WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
string(REPLACE "\r" "" out "${out}")
# A real screen may hold less than 850 pixels; the size itself is the start-up test's.
if(NOT status EQUAL 0 OR NOT out MATCHES
   "^title=Tavrin Calculator size=[0-9]+x[0-9]+ pages=3 current=0 visible=1 icon=set\n$")
  message(FATAL_ERROR "the installed program did not show its window with the installed icon "
                      "(status ${status}): ${out}${err}")
endif()
file(REMOVE_RECURSE ${prefix})
message(STATUS "install ok")
