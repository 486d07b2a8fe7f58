# Small helpers so that every folder declares its targets the same way.

# Headers that nearly every unit includes; precompiled once per target.
set(BS_PCH_HEADERS <QString> <QStringList> <QVariant> <QDateTime> <QList> <QHash> <memory> <vector> <string> <functional>)

# bs_library(NAME SOURCES ... DEPS ...)
function(bs_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${BS_PCH_HEADERS})
endfunction()

# bs_test(NAME SOURCES ... DEPS ...): a GoogleTest binary whose cases CTest lists one by one.
function(bs_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_precompile_headers(${name} PRIVATE ${BS_PCH_HEADERS})
  target_compile_definitions(${name} PRIVATE BS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# bs_bench(NAME SOURCES ... DEPS ...): built only on request (scripts/bench NAME).
function(bs_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS})
  target_compile_definitions(bench_${name} PRIVATE BS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY BS_BENCHMARKS ${name})
endfunction()
