# Run by CTest: adds one test for each suite of PROGRAM, labelled with the program's name.

execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${PROGRAM} could not list its tests; build it first")
endif()
get_filename_component(label ${PROGRAM} NAME)
string(REGEX MATCHALL "\n[A-Za-z0-9_/]+\\." suites "\n${listing}")
foreach(suite ${suites})
    string(REGEX REPLACE "[\n.]" "" suite ${suite})
    add_test(${suite} ${PROGRAM} --gtest_filter=${suite}.*)
    set_tests_properties(${suite} PROPERTIES LABELS ${label})
endforeach()
