# Writes the bash completion of quorlax-cli from the options its --help
# lists, so that the completion offers exactly the options the program has.
# Run with -DCLI=... -DTEMPLATE=... -DOUTPUT=...
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(APPEND options --help)
list(REMOVE_DUPLICATES options)
list(SORT options)
list(JOIN options " " CLI_OPTIONS)
string(REGEX MATCH "--report ([a-z|]+)" report "${help}")
string(REPLACE "|" " " REPORT_KINDS "${CMAKE_MATCH_1}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
