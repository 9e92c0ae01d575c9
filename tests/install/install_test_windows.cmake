# Installs the build into a temporary prefix and checks what lands there: the program and
# tavrin-evaluate with the program's icon inside, calc.ico beside them, every DLL they load, Qt's
# plugins, and the licence and README at the top. Then runs the start-up probe from the installed
# bin directory with nothing else on the DLL or plugin path, so the window must come up from what
# was installed alone and take the installed calc.ico.
# Usage: cmake -DBUILD_DIR=... -DPROBE=... [-DEMULATOR=wine64] -P install_test_windows.cmake
set(prefix ${BUILD_DIR}/install-test)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

foreach(pattern LICENSE README.md bin/tavrin-calculator.exe bin/tavrin-evaluate.exe bin/calc.ico
                bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/libgmp-*.dll
                bin/libmpfr-*.dll bin/libstdc++-*.dll bin/libwinpthread-*.dll
                bin/platforms/qwindows.dll bin/imageformats/qico.dll)
  file(GLOB found ${prefix}/${pattern})
  if(NOT found)
    message(FATAL_ERROR "not installed: ${pattern}")
  endif()
endforeach()

# The executable carries every image of the program's icon (the start of each is enough to tell
# them apart). The images begin at the offsets that the icon's directory gives.
function(little_endian_at hex byte_offset bytes out)
  set(value 0)
  math(EXPR last "${bytes} - 1")
  foreach(byte RANGE ${last})
    math(EXPR at "(${byte_offset} + ${byte}) * 2")
    string(SUBSTRING "${hex}" ${at} 2 digits)
    math(EXPR value "${value} + (0x${digits} << (8 * ${byte}))")
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../icon/tavrin-calculator-exe.ico ico HEX)
file(READ ${prefix}/bin/tavrin-calculator.exe exe HEX)
little_endian_at("${ico}" 4 2 images)
math(EXPR last "${images} - 1")
foreach(index RANGE ${last})
  math(EXPR entry "6 + 16 * ${index}")
  little_endian_at("${ico}" "${entry} + 8" 4 size)
  little_endian_at("${ico}" "${entry} + 12" 4 offset)
  if(size GREATER 256)
    set(size 256)
  endif()
  math(EXPR start "${offset} * 2")
  math(EXPR length "${size} * 2")
  string(SUBSTRING "${ico}" ${start} ${length} image)
  string(FIND "${exe}" "${image}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the executable does not carry image ${index} of its icon")
  endif()
endforeach()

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
