# Runs one share of a Qt Test program's cases, so that the shares of a long
# test run side by side. The cases are the program's test functions, each
# row of a function with data on its own, in the order the program lists
# them (-datatags); share K of N runs the K-th, the K+N-th, ... of them, so
# the shares together run every case once and each share gets some rows of
# every function. initTestCase and cleanupTestCase run in every share.
#
#   cmake -DTEST=<program> -DSHARE=<K> -DSHARES=<N> -P testshare.cmake
execute_process(COMMAND "${TEST}" -datatags OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST} -datatags: ${rc}")
endif()
# Each case becomes one list item and one argument: a ";" in a data tag, or
# a bracket without its pair, would split or join items.
string(REGEX REPLACE "\\[[^][;\n]*\\]" "" unpaired "${listing}")
if(unpaired MATCHES "[][;]")
  message(FATAL_ERROR "${TEST}: a data tag holds \";\" or an unpaired bracket; run the program whole")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(cases)
set(count 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  # "<class> <function>", or "<class> <function> <data tag>" for each row.
  if(NOT line MATCHES "^[^ ]+ ([^ ]+)( (.+))?$")
    message(FATAL_ERROR "${TEST} -datatags: unexpected line \"${line}\"")
  endif()
  set(case "${CMAKE_MATCH_1}")
  if(NOT "${CMAKE_MATCH_2}" STREQUAL "")
    string(APPEND case ":${CMAKE_MATCH_3}")
  endif()
  math(EXPR share "${count} % ${SHARES} + 1")
  if(share EQUAL SHARE)
    list(APPEND cases "${case}")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
if(count LESS SHARES)
  message(FATAL_ERROR "${TEST}: ${count} cases for ${SHARES} shares")
endif()
list(LENGTH cases mine)
message(STATUS "${TEST}: ${mine} of ${count} cases (share ${SHARE} of ${SHARES})")
execute_process(COMMAND "${TEST}" ${cases} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST}: ${rc}")
endif()
