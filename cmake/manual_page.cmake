# A manual page in section 1 for a program, made at build time by help2man from the program's
# --help and --version, and installed. None when help2man is missing or the program cannot run
# on the build machine (a cross build). The page keeps the UTF-8 of the help text (C.UTF-8).
find_program(TAVRIN_HELP2MAN help2man)

function(tavrin_manual_page target description)
  if(NOT TAVRIN_HELP2MAN OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
  add_custom_command(OUTPUT ${page}
                     COMMAND ${TAVRIN_HELP2MAN} --no-info --locale=C.UTF-8 --section=1
                             --name=${description}
                             --output=${page} $<TARGET_FILE:${target}>
                     DEPENDS ${target}
                     COMMENT "Writing the manual page ${target}(1)"
                     VERBATIM)
  add_custom_target(${target}-manual-page ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
