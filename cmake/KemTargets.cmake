# Every layer is one static library whose sources are all .cpp/.h files of its folder (recursively),
# so adding a file needs no CMake edit.
function(kem_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${dir} ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
endfunction()

# One GoogleTest program per test folder; every TEST is its own CTest case. Window tests get a
# QApplication, the others a QCoreApplication. The tests inherit the locale and time zone of the run
# (scripts/test: ru_RU.UTF-8, Europe/Moscow, the user's world).
function(kem_test_dir name dir main)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/main/test_main_${main}.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} kemtestsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE KEM_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                             KEM_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  if(main STREQUAL "gui")
    kem_pch(${name} ${KEM_PCH_WIDGETS} ${KEM_PCH_TESTS} <QTest>)
  else()
    kem_pch(${name} REUSE kemtestsupport)
  endif()
  kem_unity(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()

# The tests of a program that format, parse or show numbers and dates (a gtest filter) run a second
# time under C.UTF-8, names ending in ".C", label c-locale: what the program shows must not follow
# the desktop's locale. One variable only: gtest_discover_tests splits a list of several into separate
# properties (the test programs choose the offscreen platform themselves when none is set).
function(kem_test_c_locale name filter)
  if(NOT TARGET ${name})
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}"
    TEST_SUFFIX ".C" TEST_LIST ${name}_c_locale_tests
    PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" LABELS c-locale TIMEOUT 600)
endfunction()
