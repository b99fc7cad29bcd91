# Unit tests and benchmarks. The engine's tests link the engine alone, which proves that it needs nothing above it.

set(TEST_CODE OPTIMISE ${OPTIMISE_TESTS} HEADER tests/support/PrecompiledTests.h INCLUDES tests tools
    USES test-libraries)
code_library(test-support FOLDERS tests/support ${TEST_CODE})
code_library(engine-test-code FOLDERS tests/engine ${TEST_CODE})
code_library(game-test-code FOLDERS tests EXCLUDE tests/engine/ tests/support/ tests/fuzz/ ${TEST_CODE})
code_library(bench-code FOLDERS bench OPTIMISE ${OPTIMISE_ENGINE} INCLUDES bench tools USES bench-libraries)

program(engine-tests engine-test-code test-support engine)
program(gorvland-tests game-test-code test-support bake drive launcher standin game engine)
program(gorvland-bench bench-code launcher standin game engine)
# The benchmarks of whole runs play scripts of bench/play through the driver.
if(TARGET bench-code)
    target_compile_definitions(bench-code PRIVATE GORVLAND_CHECKOUT="${PROJECT_SOURCE_DIR}")
    add_dependencies(gorvland-bench gorvland-drive)
endif()

# One CTest entry for each suite, listed when CTest starts so that building never has to run a test program.
foreach(program engine-tests gorvland-tests)
    if(TARGET ${program})
        file(GENERATE OUTPUT ${program}-suites.cmake CONTENT
             "set(PROGRAM $<TARGET_FILE:${program}>)\ninclude(${PROJECT_SOURCE_DIR}/cmake/ListSuites.cmake)\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${PROJECT_BINARY_DIR}/${program}-suites.cmake)
    endif()
endforeach()

# Each play script is a test. Those in a folder named "slow" get that label, for `ctest -LE slow`.
file(GLOB_RECURSE scripts CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} tests/play/*.play)
list(FILTER scripts EXCLUDE REGEX /shared/)
# A script that says "#! seeds 1 2 3" is a test for each of those seeds, named play/<path>@<seed>; one that says
# "#! window 1024x768" starts the game at that size, as a device with such a screen does.
foreach(script ${scripts})
    string(REGEX REPLACE "^tests/|\\.play$" "" name ${script})
    file(STRINGS ${script} window REGEX "^#! window ")
    if(window)
        string(REGEX REPLACE "^#! window +" "--window;" window "${window}")
    endif()
    file(STRINGS ${script} seeds REGEX "^#! seeds ")
    if(seeds)
        string(REGEX REPLACE "^#! seeds +" "" seeds "${seeds}")
        separate_arguments(seeds)
        set(runs)
        foreach(seed ${seeds})
            add_test(NAME ${name}@${seed} COMMAND gorvland-drive ${script} --seed ${seed} ${window}
                     WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
            list(APPEND runs ${name}@${seed})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND gorvland-drive ${script} ${window} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set(runs ${name})
    endif()
    # Those that keep a trail of the game's state are labelled so, for `ctest -L trail`.
    file(STRINGS ${script} trail REGEX "^trail ")
    if(trail)
        set_property(TEST ${runs} APPEND PROPERTY LABELS trail)
    endif()
    if(name MATCHES /slow/)
        # Long by design, and some times slower still in a sanitized build on a busy machine.
        set_tests_properties(${runs} PROPERTIES LABELS slow TIMEOUT 1800)
    endif()
endforeach()

# Tests that run the finished programs, in Python.
file(GLOB program_tests CONFIGURE_DEPENDS tests/programs/test_*.py)
foreach(file ${program_tests})
    cmake_path(GET file STEM module)
    string(REPLACE test_ programs/ name ${module})
    add_test(NAME ${name} COMMAND python3 -B -m unittest ${module} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/programs)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT GORVLAND_BUILD=${PROJECT_BINARY_DIR})
    # Those named test_slow_* are long by design, as the play scripts in a folder "slow" are.
    if(module MATCHES ^test_slow_)
        set_tests_properties(${name} PROPERTIES LABELS slow TIMEOUT 7200)
    endif()
endforeach()
