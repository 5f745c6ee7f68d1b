# phonexa_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary, run headless under CTest: each case in its own process, and the whole binary
# once more in one process in shuffled order, so cases that lean on each other's state show up.
# Cases of the RealAudio suite need a sound server; only the binary's real_audio entry runs them.
function(phonexa_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE project_settings test_support ${ARG_LIBS})
    set(environment "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;PHONEXA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        TEST_FILTER "-RealAudio.*"
        # Cases are named by their generators; printed values would make names long and unstable.
        NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "${environment}"
        TEST_PREFIX "${name}.")
    add_test(NAME ${name}.whole_shuffled
        COMMAND ${name} --gtest_shuffle --gtest_random_seed=0 --gtest_filter=-RealAudio.*)
    set_tests_properties(${name}.whole_shuffled PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()
