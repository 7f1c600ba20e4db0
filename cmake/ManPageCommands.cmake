# Writes a help2man include file with the help of every command of tabulon,
# as "tabulon help COMMAND" prints it.
# Usage: cmake -DTABULON=... -DOUTPUT=... -P ManPageCommands.cmake
set(text "[COMMANDS]\n")
foreach(command export run props formats sample)
  execute_process(COMMAND ${TABULON} help ${command} OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tabulon help ${command} failed")
  endif()
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
