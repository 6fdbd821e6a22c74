# One ctest entry per test suite of a program (Suite.* of --gtest_list_tests),
# found when ctest starts as gtest_discover_tests' PRE_TEST mode does. Under the
# sanitizers a program's start costs more than most of its tests, so a start
# per test took most of the suite's time.
#   kelth_discover_suites(<target> PROPERTIES <ctest properties...>)
set(_kelth_suite_script "${CMAKE_CURRENT_LIST_DIR}/KelthSuiteList.cmake")

function(kelth_discover_suites target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}")
  set(_include "${_dir}/${target}_suites_include.cmake")
  set(_tests "${_dir}/${target}_suites_tests.cmake")
  # Each property as one bracketed word, so that a '|' or ';' in a value stays.
  set(_props "")
  foreach(p IN LISTS ARG_PROPERTIES)
    string(APPEND _props " [==[${p}]==]")
  endforeach()
  file(GENERATE OUTPUT "${_include}" CONTENT
"set(KELTH_SUITE_EXE [==[$<TARGET_FILE:${target}>]==])
set(KELTH_SUITE_OUT [==[${_tests}]==])
set(KELTH_SUITE_PROPS${_props})
if(EXISTS \"\${KELTH_SUITE_EXE}\")
  if(NOT EXISTS \"\${KELTH_SUITE_OUT}\" OR \"\${KELTH_SUITE_EXE}\" IS_NEWER_THAN \"\${KELTH_SUITE_OUT}\")
    include([==[${_kelth_suite_script}]==])
  endif()
  include(\"\${KELTH_SUITE_OUT}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()
