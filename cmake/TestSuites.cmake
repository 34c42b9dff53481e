# One ctest test per GoogleTest suite of a test program, instead of one per test case: each test is a
# process, and a process of the sanitizer build takes a fifth of a second to start, so ~900 cases cost
# minutes that ~160 suites do not. A suite's cases run in one process (--gtest_filter=Suite.*), and a
# failure names its case in the output. The list is made right after each link.
#
#   voltrex_add_test_suites(TARGET ENVIRONMENT "A=1;B=2" LABEL <label> <suite regex> ...)
# LABEL pairs give the suites whose names match the regex that label (`ctest -L label`).
function(voltrex_add_test_suites target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT;LABEL" ${ARGN})
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "TEST_PROGRAM=$<TARGET_FILE:${target}>" -D "LIST_FILE=${list_file}"
      -D "TEST_ENVIRONMENT=${ARG_ENVIRONMENT}" -D "TEST_LABELS=${ARG_LABEL}"
      -P "${PROJECT_SOURCE_DIR}/cmake/TestSuitesList.cmake"
    VERBATIM)
  # ctest reads the list when it starts; before the first build there is none, and no test.
  file(WRITE "${include_file}" "include(\"${list_file}\" OPTIONAL)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
