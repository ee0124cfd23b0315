# Runs the game with ARGS (a ;-list) and checks its exit status and what it printed:
#   cmake -DGAME=<velocor> -DARGS="--bogus" -DSTATUS=2 -DPRINTS="regex" -P CheckCommandLine.cmake
execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "velocor ${ARGS} exited with ${status}, expected ${STATUS}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${PRINTS}")
  message(FATAL_ERROR "velocor ${ARGS} did not print /${PRINTS}/:\n${out}${err}")
endif()
