# Run by ctest (see KelthSuiteTests.cmake): lists the program's suites and
# writes one add_test per suite into KELTH_SUITE_OUT.
execute_process(COMMAND "${KELTH_SUITE_EXE}" --gtest_list_tests
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 120)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${KELTH_SUITE_EXE} failed (${_rc}):\n${_out}\n${_err}")
endif()
string(REPLACE "\n" ";" _lines "${_out}")
set(_script "")
foreach(line IN LISTS _lines)
  # A suite's line starts in the first column and ends with '.' (a typed or
  # parameterised suite adds a comment after it); its tests are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    # A suite whose name starts with DISABLED_ runs none of its tests.
    if(_suite MATCHES "(^|/)DISABLED_")
      continue()
    endif()
    string(APPEND _script "add_test([==[${_suite}]==] [==[${KELTH_SUITE_EXE}]==] [==[--gtest_filter=${_suite}.*]==])\n")
    set(_props "")
    foreach(p IN LISTS KELTH_SUITE_PROPS)
      string(APPEND _props " [==[${p}]==]")
    endforeach()
    string(APPEND _script "set_tests_properties([==[${_suite}]==] PROPERTIES${_props})\n")
  endif()
endforeach()
file(WRITE "${KELTH_SUITE_OUT}" "${_script}")
