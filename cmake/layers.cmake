# The layers: each source folder and the folders its files may include from, the same as the
# links of its target. What a folder may include from, it may also include from what those folders
# include from. "Qt" stands for Qt's headers; the C++ library, GMP and MPFR are not checked. The
# top-level CMakeLists.txt adds the library folders of this table (tools/ adds its own).
#
# app, calculator/page and converter/page are one window class (MD3CalculatorApp) whose members
# are defined over the three folders, so they include each other.
set(TAVRIN_LAYERS
    "text:"
    "binary64_text:"
    "binary64_math:"
    "style:"
    "qt_text:Qt"
    "calculator/values:binary64_text,binary64_math,text"
    "calculator/expression:calculator/values"
    "calculator/engine:calculator/expression,text"
    "converter/engine:binary64_text,text"
    "calculator/page:Qt,qt_text,calculator/engine,converter/engine,app"
    "converter/page:Qt,qt_text,converter/engine,app"
    "app:Qt,qt_text,style,converter/engine,calculator/page,converter/page"
    "tools/drive:app"
    "tools/evaluate:calculator/engine")

# The folders of the table, in its order.
function(tavrin_layer_folders out)
  set(folders)
  foreach(entry IN LISTS TAVRIN_LAYERS)
    string(REGEX REPLACE ":.*" "" folder "${entry}")
    list(APPEND folders ${folder})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# What a folder may include from: the folders of its entry, and what those may include from.
function(tavrin_layer_reach folder out)
  set(reach)
  set(pending ${folder})
  while(pending)
    list(POP_FRONT pending current)
    foreach(entry IN LISTS TAVRIN_LAYERS)
      string(REGEX MATCH "^([^:]*):(.*)$" _ "${entry}")
      if(CMAKE_MATCH_1 STREQUAL current)
        string(REPLACE "," ";" direct "${CMAKE_MATCH_2}")
        foreach(below IN LISTS direct)
          if(NOT below IN_LIST reach)
            list(APPEND reach ${below})
            list(APPEND pending ${below})
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# The library folders (those outside tools/, whose own CMakeLists.txt builds its folders), lowest
# layer first: those whose files see no Qt header, directly or through a folder below, and those
# that do.
function(tavrin_library_folders plain_out qt_out)
  tavrin_layer_folders(folders)
  set(plain)
  set(qt)
  foreach(folder IN LISTS folders)
    if(folder MATCHES "^tools/")
      continue()
    endif()
    tavrin_layer_reach(${folder} reach)
    if("Qt" IN_LIST reach)
      list(APPEND qt ${folder})
    else()
      list(APPEND plain ${folder})
    endif()
  endforeach()
  set(${plain_out} ${plain} PARENT_SCOPE)
  set(${qt_out} ${qt} PARENT_SCOPE)
endfunction()

# The .h and .cpp files of the folders above, as paths from the repository root.
function(tavrin_layer_files source_dir out)
  tavrin_layer_folders(folders)
  set(files)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found ${ARGN} RELATIVE ${source_dir} ${source_dir}/${folder}/*.h
         ${source_dir}/${folder}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The build runs the check before compiling the libraries and again whenever a file changes.
function(tavrin_check_layers)
  tavrin_layer_files(${CMAKE_SOURCE_DIR} files CONFIGURE_DEPENDS)
  list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/)
  set(stamp ${CMAKE_BINARY_DIR}/layers_checked.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp} -P
            ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/layers.cmake
            ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking that every include goes down the layers"
    VERBATIM)
  add_custom_target(check_layers ALL DEPENDS ${stamp})
  # Every target of a directory that holds a folder of the table (tools holds tools/drive).
  get_property(added DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  tavrin_layer_folders(folders)
  foreach(directory IN LISTS added)
    foreach(folder IN LISTS folders)
      string(FIND "${CMAKE_SOURCE_DIR}/${folder}/" "${directory}/" at)
      if(at EQUAL 0)
        get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
          add_dependencies(${target} check_layers)
        endforeach()
        break()
      endif()
    endforeach()
  endforeach()
endfunction()
