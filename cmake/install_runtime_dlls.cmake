# Install-time part of windows_package.cmake: copies every DLL that the executables and the
# installed plugins load, and the DLLs those load, from the given directories into the installed
# bin directory. DLLs of the system (those not found there) are left out.
# Input: TAVRIN_EXECUTABLES, TAVRIN_BINDIR (installed bin, relative to the prefix),
# TAVRIN_DLL_DIRS, and on a cross build TAVRIN_OBJDUMP.
if(TAVRIN_OBJDUMP)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${TAVRIN_OBJDUMP})
endif()
set(bindir ${CMAKE_INSTALL_PREFIX}/${TAVRIN_BINDIR})

# Windows compares DLL names without case, and so does the search below; the resolver does not
# on a build machine whose file names have case.
set(available)
foreach(dir IN LISTS TAVRIN_DLL_DIRS)
  file(GLOB dlls ${dir}/*.dll)
  list(APPEND available ${dlls})
endforeach()

file(GLOB_RECURSE plugins ${bindir}/*/*.dll)
# Each round reads the DLLs the round before it installed; the first, the executables and plugins.
set(executables EXECUTABLES ${TAVRIN_EXECUTABLES})
set(pending ${plugins})
set(installed)
while(executables OR pending)
  file(GET_RUNTIME_DEPENDENCIES ${executables} LIBRARIES ${pending}
       UNRESOLVED_DEPENDENCIES_VAR names RESOLVED_DEPENDENCIES_VAR resolved
       DIRECTORIES ${TAVRIN_DLL_DIRS})
  set(executables)
  list(APPEND names ${resolved})
  set(pending)
  foreach(name IN LISTS names)
    get_filename_component(name ${name} NAME)
    string(TOLOWER ${name} name)
    foreach(dll IN LISTS available)
      get_filename_component(candidate ${dll} NAME)
      string(TOLOWER ${candidate} candidate)
      list(FIND installed ${dll} known)
      if(candidate STREQUAL name AND known EQUAL -1)
        list(APPEND installed ${dll})
        list(APPEND pending ${dll})
        break()
      endif()
    endforeach()
  endforeach()
endwhile()
file(INSTALL ${installed} DESTINATION ${bindir})
