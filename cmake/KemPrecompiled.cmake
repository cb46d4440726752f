# Build speed: the Qt, standard and GoogleTest headers nearly every source includes are compiled
# once per library (precompiled headers), and the test programs are compiled a few sources at a
# time (unity builds). Both can be switched off, e.g. to check that every file includes what it
# uses: -DKEM_PCH=OFF -DKEM_UNITY_TESTS=OFF.
option(KEM_PCH "Precompile the common Qt, standard and GoogleTest headers" ON)
option(KEM_UNITY_TESTS "Compile the test programs as a few unity sources each" ON)
set(KEM_UNITY_BATCH 8 CACHE STRING "Test sources compiled together in one unity source")

set(KEM_PCH_CORE
    <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <map> <memory> <optional>
    <vector> <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QObject> <QString>
    <QStringList> <QVariant>)
set(KEM_PCH_SQL ${KEM_PCH_CORE} <QSqlDatabase> <QSqlQuery>)
set(KEM_PCH_WIDGETS ${KEM_PCH_SQL} <QtWidgets>)
if(TARGET QCustomPlotQt6::QCustomPlotQt6)
  list(APPEND KEM_PCH_WIDGETS <qcustomplot.h>)
endif()
set(KEM_PCH_TESTS <gmock/gmock.h> <gtest/gtest.h>)

if(KEM_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Without a timestamp in the PCH, ccache can cache the sources that use it.
  add_compile_options(-Xclang -fno-pch-timestamp)
endif()

# kem_pch(target HEADERS...) precompiles the headers for the target;
# kem_pch(target REUSE other) uses the headers precompiled for another target with the same flags.
function(kem_pch target)
  if(NOT KEM_PCH)
    return()
  endif()
  if(ARGV1 STREQUAL "REUSE")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

function(kem_unity target)
  if(KEM_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KEM_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # A unity source includes the test sources, so GCC takes their fixtures in anonymous
      # namespaces for types of a header used by test classes of other sources.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
