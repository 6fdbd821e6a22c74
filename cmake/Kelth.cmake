# One static library per layer. Sources are picked up by glob so that a new
# file needs no edit of a shared list; CONFIGURE_DEPENDS re-globs on build.
set(KELTH_PCH_HEADERS
  <string> <vector> <optional> <memory> <functional> <map> <tuple> <string_view>
  <nlohmann/json.hpp> <QObject> <QString> <QDateTime> <QByteArray>)

function(kelth_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The shared unit of a file: a hash of `text` (its name or path), so that a new
# file moves no other file, modulo the number of units.
function(kelth_hash_bucket out text buckets)
  string(MD5 _h "${text}")
  string(SUBSTRING "${_h}" 0 6 _h)
  math(EXPR _bucket "0x${_h} % ${buckets}")
  set(${out} ${_bucket} PARENT_SCOPE)
endfunction()

# QML files are cached as byte code only: the C++ that qmlcachegen would write
# for their bindings was the costliest part of the build, and the screens bind
# little beyond property reads, which the byte code runs as fast.
function(kelth_qml_bytecode target)
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  # A cached file is a byte array in a namespace of its own behind one heavy
  # include of QtQml's private API, which made up nearly all of their 500 s
  # apart: about sixteen share it as one unit, chosen by a hash of the file's
  # path so that a new QML file changes only its own unit. The loader alone
  # would pay more for the layer's precompiled header than for all the rest.
  get_target_property(_srcs ${target} SOURCES)
  set(_cached "")
  foreach(f IN LISTS _srcs)
    if(f MATCHES "/\\.rcc/qmlcache/.*_qmlcache_loader\\.cpp$")
      set_source_files_properties(${f} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    elseif(f MATCHES "/\\.rcc/qmlcache/")
      list(APPEND _cached "${f}")
    endif()
  endforeach()
  list(LENGTH _cached _count)
  math(EXPR _buckets "(${_count} + 15) / 16")
  foreach(f IN LISTS _cached)
    file(RELATIVE_PATH _rel "${PROJECT_BINARY_DIR}" "${f}")
    kelth_hash_bucket(_group "${_rel}" ${_buckets})
    set_source_files_properties(${f} PROPERTIES UNITY_GROUP "qmlcache_${_group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Sources of one folder are compiled a few at a time as one unit: they share
# most of their headers and template instantiations (eight record codecs cost
# a quarter of what they cost apart). A file's unit follows from its folder
# and a hash of its name, so a new file changes only its own unit. Generated
# sources, those with defines of their own and those with a using-directive
# stay units of their own.
find_program(KELTH_PYTHON python3 REQUIRED)
set(KELTH_UNITY_BATCH 8 CACHE STRING "Sources of a folder compiled as one unit (1: none)")
function(kelth_unity target)
  cmake_parse_arguments(ARG "" "BATCH" "" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH ${KELTH_UNITY_BATCH})
  endif()
  if(ARG_BATCH LESS 2)
    return()
  endif()
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_base ${target} SOURCE_DIR)
  set(_mine "")
  set(_keys "")
  set(_listing "")
  foreach(f IN LISTS _srcs)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${_base}")
    string(FIND "${abs}" "${PROJECT_BINARY_DIR}/" _in_build)
    string(FIND "${abs}" "${PROJECT_SOURCE_DIR}/" _in_source)
    if(NOT abs MATCHES "\\.cpp$" OR _in_build EQUAL 0 OR NOT _in_source EQUAL 0)
      continue()
    endif()
    get_source_file_property(_defs "${abs}" COMPILE_DEFINITIONS)
    # A using-directive would reach into the files after it in the unit.
    file(STRINGS "${abs}" _using REGEX "^using namespace ")
    list(FILTER _using EXCLUDE REGEX "^using namespace std::[a-z_]*literals;")
    if(_defs OR _using)
      continue()
    endif()
    get_filename_component(_folder "${abs}" DIRECTORY)
    string(MD5 _key "${_folder}")
    string(SUBSTRING "${_key}" 0 8 _key)
    if(NOT DEFINED _count_${_key})
      set(_count_${_key} 0)
    endif()
    math(EXPR _count_${_key} "${_count_${_key}} + 1")
    list(APPEND _mine "${abs}")
    list(APPEND _keys "${_key}")
  endforeach()
  foreach(abs _key IN ZIP_LISTS _mine _keys)
    get_filename_component(_name "${abs}" NAME)
    math(EXPR _buckets "(${_count_${_key}} + ${ARG_BATCH} - 1) / ${ARG_BATCH}")
    kelth_hash_bucket(_bucket "${_name}" ${_buckets})
    set_source_files_properties("${abs}" PROPERTIES UNITY_GROUP "${_key}_${_bucket}")
    string(APPEND _listing "${_key}_${_bucket}\t${abs}\n")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # Checked on every change of a source, before the target compiles.
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity.txt)
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity.ok)
  file(CONFIGURE OUTPUT ${_list} CONTENT "${_listing}")
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${KELTH_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/unity_clashes.py ${_list}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${_mine} ${_list} ${PROJECT_SOURCE_DIR}/scripts/unity_clashes.py
    COMMENT "Checking the shared units of ${target}" VERBATIM)
  add_custom_target(${target}_unity_check DEPENDS ${_stamp})
  add_dependencies(${target} ${target}_unity_check)
endfunction()

# One precompiled header for all the terminal's code: the compiler takes
# kelth_core's for every layer (GCC checks that the defines it depends on
# agree, and warns under -Winvalid-pch where not; clang takes the layers' added
# defines after it), so it is built once, not once a target.
function(kelth_pch target)
  if(target STREQUAL "kelth_core")
    target_precompile_headers(${target} PRIVATE ${KELTH_PCH_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM kelth_core)
  endif()
endfunction()

function(kelth_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(kelth_${name} STATIC ${_srcs})
  target_include_directories(kelth_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kelth_${name} PUBLIC ${ARG_DEPS})
  kelth_pch(kelth_${name})
  kelth_unity(kelth_${name})
  kelth_warnings(kelth_${name})
endfunction()
