# One static library per layer. Sources are picked up by glob so that a new
# file needs no edit of a shared list; CONFIGURE_DEPENDS re-globs on build.
set(KELTH_PCH_HEADERS
  <string> <vector> <optional> <memory> <functional> <map> <tuple> <string_view>
  <nlohmann/json.hpp> <QObject> <QString> <QDateTime> <QByteArray>)

function(kelth_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# QML files are cached as byte code only: the C++ that qmlcachegen would write
# for their bindings was the costliest part of the build, and the screens bind
# little beyond property reads, which the byte code runs as fast.
function(kelth_qml_bytecode target)
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
endfunction()

function(kelth_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(kelth_${name} STATIC ${_srcs})
  target_include_directories(kelth_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kelth_${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(kelth_${name} PRIVATE ${KELTH_PCH_HEADERS})
  kelth_warnings(kelth_${name})
endfunction()
