# Small helpers so that every folder declares its targets the same way.

# Headers that nearly every unit includes, precompiled once, by the target bs_pch, for every
# target of the project (bs_share_precompiled_headers, at the end of the top CMakeLists.txt):
# the same header set precompiled for each target cost more than the units it served.
set(BS_PCH_HEADERS <QString> <QStringList> <QVariant> <QDateTime> <QList> <QHash> <memory> <vector> <string> <functional>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/bs_pch.cpp CONTENT "// The unit of the shared precompiled headers: empty.\n")
add_library(bs_pch OBJECT ${CMAKE_BINARY_DIR}/bs_pch.cpp)
# Qt's compile options (-fPIC) are every target's: a header precompiled without them would be refused.
target_link_libraries(bs_pch PRIVATE Qt6::Core)
target_precompile_headers(bs_pch PRIVATE ${BS_PCH_HEADERS})

# Every C++ target below `dir` (recursively) reuses bs_pch's precompiled headers.
function(bs_share_precompiled_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target STREQUAL "bs_pch" OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM bs_pch)
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    bs_share_precompiled_headers(${child})
  endforeach()
endfunction()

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
