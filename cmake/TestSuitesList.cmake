# Run by voltrex_add_test_suites after a link: asks the test program for its suites and writes one
# add_test per suite into LIST_FILE. Inputs: TEST_PROGRAM, LIST_FILE, TEST_ENVIRONMENT (a list),
# TEST_LABELS (label, regex, label, regex ...).
execute_process(COMMAND "${TEST_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

string(REPLACE ";" "\\;" environment "${TEST_ENVIRONMENT}")
set(out "")
set(count 0)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot (a typed suite adds "  # TypeParam = ...");
  # case lines are indented; anything else is the runner's own chatter.
  if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  string(APPEND out "add_test(\"${suite}\" \"${TEST_PROGRAM}\" \"--gtest_filter=${suite}.*\")\n")
  string(APPEND out "set_tests_properties(\"${suite}\" PROPERTIES ENVIRONMENT \"${environment}\")\n")
  set(labels ${TEST_LABELS})
  while(labels)
    list(POP_FRONT labels label regex)
    if(suite MATCHES "${regex}")
      string(APPEND out "set_tests_properties(\"${suite}\" PROPERTIES LABELS \"${label}\")\n")
    endif()
  endwhile()
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_PROGRAM} lists no test suite")
endif()
file(WRITE "${LIST_FILE}" "${out}")
