# Helpers shared by every folder's CMakeLists.

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt, in name order,
# so that a new folder joins the build without editing its parent.
function(hv_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# The sanitizer settings every test program runs with, however it is started (scripts/test, a bare
# ctest, ctest --preset dev, the program itself): compiled into it through the sanitizers' default-option
# hooks, with LeakSanitizer's suppressions read from scripts/lsan.supp (the process-lifetime allocations
# of fontconfig, Qt and D-Bus). Environment variables still override them.
file(STRINGS "${PROJECT_SOURCE_DIR}/scripts/lsan.supp" hv_lsan_lines REGEX "^[^#]")
string(REPLACE ";" "\\n" HV_LSAN_SUPPRESSIONS "${hv_lsan_lines}")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                             "${PROJECT_SOURCE_DIR}/scripts/lsan.supp")
configure_file("${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp.in"
               "${PROJECT_BINARY_DIR}/sanitizer_defaults.cpp" @ONLY)
add_library(hv_sanitizer_defaults OBJECT "${PROJECT_BINARY_DIR}/sanitizer_defaults.cpp")

# hv_test_environment(test...): gives tests added with add_test what hv_add_test's tests get.
function(hv_test_environment)
  set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# hv_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; every test case becomes a ctest test, listed when ctest runs. It also
# links HV_TEST_ENVIRONMENT_LIBS when the calling folder (or a parent) sets it: test environments
# shared by a whole tree of tests.
function(hv_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} $<TARGET_OBJECTS:hv_sanitizer_defaults>)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${HV_TEST_ENVIRONMENT_LIBS} GTest::gtest GTest::gmock
                                          GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "HV_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# hv_add_bench(NAME name SOURCES a.cpp LIBS ...)
function(hv_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_include_directories(${B_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
endfunction()
