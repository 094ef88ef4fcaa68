# baitwatch_library(<name> SOURCES <file>... [USES <target>...])
#
# One layer of the module. A layer is linked only with what it names under USES, and so is its test
# program, which makes the linker refuse a dependency that points the wrong way.
function(baitwatch_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()

# baitwatch_test_library(<name> SOURCES <file>... [USES <target>...])
#
# Fixtures that several test programs share.
function(baitwatch_test_library name)
    baitwatch_library(${name} ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PUBLIC GTest::gmock)
    # Optimising test code costs far more time than running it saves.
    target_compile_options(${name} PUBLIC -O0)
endfunction()

# baitwatch_test(<name> SOURCES <file>... USES <target>...)
#
# A GoogleTest program; CTest runs each of its cases in a process of its own.
function(baitwatch_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${arg_USES} GTest::gmock GTest::gtest_main)
    target_compile_options(${name} PRIVATE -O0)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/test-bin)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
