# Run by CTest: adds one test for each suite of PROGRAM.

execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${PROGRAM} could not list its tests; build it first")
endif()
string(REGEX MATCHALL "\n[A-Za-z0-9_/]+\\." suites "\n${listing}")
foreach(suite ${suites})
    string(REGEX REPLACE "[\n.]" "" suite ${suite})
    add_test(${suite} ${PROGRAM} --gtest_filter=${suite}.*)
endforeach()
