# Small helpers so that every folder declares its targets the same way.

# bs_library(NAME SOURCES ... DEPS ...)
function(bs_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Qt warns at every start of a test without a runtime folder of the session; the tests
# share one of their own (owner-only, as Qt requires).
set(BS_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${BS_TEST_RUNTIME_DIR})
file(CHMOD ${BS_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# bs_test(NAME SOURCES ... DEPS ...): a GoogleTest binary whose cases CTest lists one by one.
# The cases are read from the sources when CMake configures (editing a test source
# configures again), so the list of every test is whole before anything is built and
# needs no run of the binary to find its cases.
function(bs_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE BS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_add_tests(TARGET ${name} SOURCES ${ARG_SOURCES} TEST_LIST cases)
  set_tests_properties(${cases} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${BS_TEST_RUNTIME_DIR}"
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# bs_bench(NAME SOURCES ... DEPS ...): built only on request (scripts/bench NAME).
function(bs_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS})
  target_compile_definitions(bench_${name} PRIVATE BS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY BS_BENCHMARKS ${name})
endfunction()
