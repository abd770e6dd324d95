# Plays the first visit's lot through the built `toybox` executable, headless, and checks in its
# debug lines and scene dump that both trucks drove through their gates and the completion panel
# came up.
# cmake -DTOYBOX=path/to/toybox -DCONTENT=content -DSCRIPT=script.json -DOUT=dir -P HeadlessRun.cmake
file(MAKE_DIRECTORY "${OUT}")
execute_process(
  COMMAND "${TOYBOX}" --headless --log debug --content "${CONTENT}" --scene Game9_ParkingJam --input "${SCRIPT}" --frames 320
          --dump "${OUT}/game9-first-visit.json"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "toybox failed (${status}): ${err}")
endif()
if(NOT err MATCHES "2_finishcountTruck")
  message(FATAL_ERROR "the two trucks never both passed a gate:\n${out}${err}")
endif()
file(READ "${OUT}/game9-first-visit.json" dump)
if(NOT dump MATCHES "\"clip\": *\"game_win\"")
  message(FATAL_ERROR "the completion panel never came up")
endif()
