# Runs EVALUATE (under EMULATOR, when one is given) on the display texts of TEXTS and compares its output with EXPECTED line by line.
execute_process(COMMAND ${EMULATOR} ${EVALUATE} INPUT_FILE ${TEXTS} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EVALUATE} failed: ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "The results differ from ${EXPECTED}; they are in ${ACTUAL}:\n"
                      "  paste -d'|' ${TEXTS} ${ACTUAL} | diff <(paste -d'|' ${TEXTS} ${EXPECTED}) -")
endif()
