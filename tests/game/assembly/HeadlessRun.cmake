# Plays the recorded level-1 script through the built `toybox` executable, headless, and checks in
# its scene dump that every part clicked into place and the completion panel came up (its jingle).
# cmake -DTOYBOX=path/to/toybox -DCONTENT=content -DSCRIPT=script.json -DOUT=dir -P HeadlessRun.cmake
file(MAKE_DIRECTORY "${OUT}")
execute_process(
  COMMAND "${TOYBOX}" --headless --content "${CONTENT}" --scene Game1Menu --input "${SCRIPT}" --frames 160
          --dump "${OUT}/game1-level-one.json"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "toybox failed (${status}): ${err}")
endif()
if(NOT out MATCHES "loaded scene Game1Level")
  message(FATAL_ERROR "the level never loaded:\n${out}${err}")
endif()
file(READ "${OUT}/game1-level-one.json" dump)
string(REGEX MATCHALL "\"clip\": *\"part_snap\"" snaps "${dump}")
list(LENGTH snaps snapCount)
if(NOT snapCount EQUAL 4)
  message(FATAL_ERROR "expected 4 parts to click into place, heard ${snapCount}")
endif()
if(NOT dump MATCHES "\"clip\": *\"game_win\"")
  message(FATAL_ERROR "the completion panel never came up")
endif()
