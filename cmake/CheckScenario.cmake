# Plays a scenario file with the game over a fresh data folder and checks that it ran to its
# end and that its dumps show what is expected:
#   cmake -DGAME=<velocor> -DSCENARIO=<file> -DDATA=<folder> -DPRINTS="regex" -P CheckScenario.cmake
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --data-dir ${DATA} --scenario ${SCENARIO} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
file(REMOVE_RECURSE ${DATA})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velocor --scenario ${SCENARIO} exited with ${status}\n${err}")
endif()
if(NOT "${out}" MATCHES "${PRINTS}")
  message(FATAL_ERROR "velocor --scenario ${SCENARIO} did not print /${PRINTS}/:\n${out}")
endif()
