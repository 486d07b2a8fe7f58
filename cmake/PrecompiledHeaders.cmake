# Precompiled headers: the Qt, standard and GoogleTest headers that most units include,
# precompiled once for the libraries and programs (bs_pch) and once for the tests (bs_test_pch),
# and reused by every C++ target of the project (bs_share_precompiled_headers, called at the
# end of the top CMakeLists.txt, so new folders need nothing). The same header set
# precompiled for each target cost more than the units it served.
#
# A precompiled header serves a unit only when every macro defined on the command line that
# built it is defined alike for the unit (GCC refuses it otherwise, with a -Winvalid-pch
# warning): bs_pch is built with Qt Core's definitions alone, bs_test_pch adds GoogleTest's,
# and each target takes the one whose definitions it has.

set(BS_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QVariantMap> <QDateTime> <QDate> <QList> <QHash> <QByteArray> <QObject>
  <QCoreApplication> <QDir> <QFile> <QFileInfo> <QJsonArray> <QJsonDocument> <QJsonObject> <QLoggingCategory>
  <QRegularExpression> <QTimer> <QUrl> <QUrlQuery>
  <algorithm> <functional> <map> <memory> <mutex> <optional> <string> <vector>)

# bs_precompiled_headers(NAME HEADERS... DEPS ...): a target that only precompiles the headers.
# Qt's compile options (-fPIC) are every target's, so every such target links Qt Core.
function(bs_precompiled_headers name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "// The unit of a shared precompiled header: empty.\n")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Core ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

bs_precompiled_headers(bs_pch HEADERS ${BS_PCH_HEADERS})
bs_precompiled_headers(bs_test_pch HEADERS ${BS_PCH_HEADERS} <gtest/gtest.h> DEPS GTest::gtest)

# Every C++ target below `dir` (recursively) reuses bs_test_pch when it links GoogleTest, else
# bs_pch.
function(bs_share_precompiled_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target MATCHES "^bs_(test_)?pch$" OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST libraries OR "GTest::gtest_main" IN_LIST libraries)
      target_precompile_headers(${target} REUSE_FROM bs_test_pch)
    else()
      target_precompile_headers(${target} REUSE_FROM bs_pch)
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    bs_share_precompiled_headers(${child})
  endforeach()
endfunction()
