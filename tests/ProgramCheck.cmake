# Runs the program once and checks its exit status and output.
#   cmake -DPROGRAM=... -DARGS="a;b" -DEXPECT_STATUS=0|nonzero [-DEXPECT_OUTPUT=regex] -P ProgramCheck.cmake
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
set(all "${out}${err}")
message("${all}")
if(EXPECT_STATUS STREQUAL "nonzero")
  if(status EQUAL 0)
    message(FATAL_ERROR "expected a non-zero exit status, got 0")
  endif()
elseif(NOT status EQUAL EXPECT_STATUS)
  message(FATAL_ERROR "expected exit status ${EXPECT_STATUS}, got '${status}'")
endif()
if(NOT "${EXPECT_OUTPUT}" STREQUAL "" AND NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match '${EXPECT_OUTPUT}'")
endif()
