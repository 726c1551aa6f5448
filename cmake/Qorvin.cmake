# Helpers that keep every target built the same way and the layers pointing down.

set(QV_LAYER_RANK_platform 0)
set(QV_LAYER_RANK_toolkit 1)
set(QV_LAYER_RANK_game 2)
set(QV_LAYER_RANK_app 3)

# qv_layer(<layer> <folder>...): adds the layer's folders, bottom first. That order is the layer's: a library may
# use (link or include) the libraries of the folders before its own and of the layers below, never one above.
macro(qv_layer layer)
  set(QV_LAYER_ORDER_${layer} ${ARGN})
  foreach(_qv_dir IN ITEMS ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_qv_dir}/CMakeLists.txt)
      add_subdirectory(${_qv_dir})
    endif()
  endforeach()
endmacro()

function(qv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

function(qv_sanitize target)
  if(QV_SANITIZE)
    # float-cast-overflow is not part of "undefined" in GCC: a float too big for its integer is a real fault here.
    # Line tables only (-g1): the reports keep their files and lines at a fraction of the disk.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined,float-cast-overflow -g1)
    # The checks' source locations are pointers: a position-independent executable carries a relocation for
    # each, tens of megabytes per test executable, so these builds link fixed-address.
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -no-pie)
  endif()
endfunction()

# The layer and the folder of a path of the tree ("game/level" -> game, level; "game" -> game and no folder).
function(_qv_layer_folder rel out_layer out_folder)
  set(folder "")
  if(rel MATCHES "^([^/]+)/([^/]+)")
    set(folder "${CMAKE_MATCH_2}")
  endif()
  string(REGEX MATCH "^[^/]+" layer "${rel}")
  set(${out_layer} "${layer}" PARENT_SCOPE)
  set(${out_folder} "${folder}" PARENT_SCOPE)
endfunction()

# The index of a folder in its layer's qv_layer list in out, -1 when the list does not name it; a layer's own
# top-level files (folder "") stand above all its folders.
function(_qv_layer_index layer folder out)
  if(folder STREQUAL "")
    list(LENGTH QV_LAYER_ORDER_${layer} index)
  else()
    list(FIND QV_LAYER_ORDER_${layer} "${folder}" index)
  endif()
  set(${out} ${index} PARENT_SCOPE)
endfunction()

# Whether a library of layer `layer`, folder index `own`, may use the library of `to_layer`, `to_folder`: a
# reason in out when it may not, else empty.
function(_qv_points_up layer own to_layer to_folder out)
  set(reason "")
  if("${QV_LAYER_RANK_${to_layer}}" STREQUAL "")
    set(reason "${to_layer} is not a layer")
  elseif(QV_LAYER_RANK_${to_layer} GREATER QV_LAYER_RANK_${layer})
    set(reason "the ${to_layer} layer stands above the ${layer} layer")
  elseif(to_layer STREQUAL layer)
    _qv_layer_index(${layer} "${to_folder}" to)
    if(to EQUAL -1)
      set(reason "qv_layer(${layer} ...) names no folder ${to_folder}")
    elseif(to GREATER own)
      string(REPLACE ";" " " order "${QV_LAYER_ORDER_${layer}}")
      if(to_folder STREQUAL "")
        set(to_folder "${layer}/")
      endif()
      set(reason "${to_folder} stands above it in qv_layer(${layer} ${order})")
    endif()
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# qv_check_includes(<name> <layer> <dir>): stops the configure naming the file and line of every include of the
# sources and headers under dir that points up from library <name>. A sub-folder with its own CMakeLists.txt
# belongs to another library and is left to it.
function(qv_check_includes name layer dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  _qv_layer_folder("${rel}" dir_layer folder)
  if(NOT dir_layer STREQUAL layer)
    message(FATAL_ERROR "${name}: its folder ${rel} is not under ${layer}/")
  endif()
  _qv_layer_index(${layer} "${folder}" own)
  if(own EQUAL -1)
    message(FATAL_ERROR "${name}: qv_layer(${layer} ...) does not name its folder ${folder}")
  endif()
  file(GLOB_RECURSE files RELATIVE ${dir} ${dir}/*.h ${dir}/*.hpp ${dir}/*.cpp ${dir}/*.cc)
  set(problems "")
  foreach(file IN LISTS files)
    if(file MATCHES "^([^/]+)/")
      if(EXISTS ${dir}/${CMAKE_MATCH_1}/CMakeLists.txt)
        continue()
      endif()
    endif()
    file(STRINGS ${dir}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"(([a-z]+)/[^\"]*)\"" _ "${line}")
      set(path "${CMAKE_MATCH_1}")
      set(to_layer "${CMAKE_MATCH_2}")
      if("${QV_LAYER_RANK_${to_layer}}" STREQUAL "")
        continue()  # not a layer of ours: tests/, a third-party folder
      endif()
      # "game/level/Map.h" names the folder level, "game/RegisterGameTypes.h" the layer's own files.
      set(to_folder "")
      if(path MATCHES "^[a-z]+/([^/]+)/")
        set(to_folder "${CMAKE_MATCH_1}")
      endif()
      _qv_points_up(${layer} ${own} ${to_layer} "${to_folder}" reason)
      if(reason)
        # The line number, read only for the includes that fail.
        file(READ ${dir}/${file} text)
        string(FIND "${text}" "${line}" at)
        set(number "?")
        if(at GREATER -1)
          string(SUBSTRING "${text}" 0 ${at} before)
          string(REGEX MATCHALL "\n" breaks "${before}")
          list(LENGTH breaks number)
          math(EXPR number "${number} + 1")
        endif()
        string(APPEND problems "\n  ${rel}/${file}:${number}: includes \"${path}\": ${reason}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "${name} (${rel}) includes a library above it; includes point down only:${problems}")
  endif()
endfunction()

# qv_library(<name> LAYER <platform|toolkit|game> SOURCES ... DEPS ... PRIVATE_DEPS ...)
# A library may only depend on, and include, the libraries below it: those of the lower layers and of the
# folders before its own in its layer's qv_layer list. Anything else stops the configure.
function(qv_library name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  qv_warnings(${name})
  qv_sanitize(${name})
  if("${QV_LAYER_RANK_${ARG_LAYER}}" STREQUAL "")
    message(FATAL_ERROR "${name}: unknown layer '${ARG_LAYER}'")
  endif()
  set_target_properties(${name} PROPERTIES QV_LAYER ${ARG_LAYER})
  qv_check_includes(${name} ${ARG_LAYER} ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  _qv_layer_folder("${rel}" _ folder)
  _qv_layer_index(${ARG_LAYER} "${folder}" own)
  foreach(dep IN LISTS ARG_DEPS ARG_PRIVATE_DEPS)
    if(dep MATCHES "^(platform|toolkit|game|app)(_(.+))?$")
      set(dep_layer ${CMAKE_MATCH_1})
      set(dep_folder "${CMAKE_MATCH_3}")
      _qv_points_up(${ARG_LAYER} ${own} ${dep_layer} "${dep_folder}" reason)
      if(reason)
        message(FATAL_ERROR "${name} (${rel}) must not depend on ${dep}: ${reason}; layers point down only")
      endif()
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# qv_test(<name> SOURCES ... DEPS ...): one GoogleTest executable, one CTest entry.
function(qv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qv_test_support GTest::gmock GTest::gtest_main)
  qv_warnings(${name})
  qv_sanitize(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QV_RESOURCES=${PROJECT_SOURCE_DIR}/resources;QV_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;QV_BINARY_DIR=${PROJECT_BINARY_DIR}"
    LABELS "${ARG_LABELS}")
endfunction()

# qv_bench(<name> SOURCES ... DEPS ...): a Google Benchmark program; CTest runs it once as a smoke run.
function(qv_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  qv_warnings(${name})
  qv_sanitize(${name})
  if(QV_BUILD_TESTS)
    add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.001 --benchmark_repetitions=1)
    set_tests_properties(${name} PROPERTIES LABELS bench
      ENVIRONMENT "QV_RESOURCES=${PROJECT_SOURCE_DIR}/resources;QV_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
  endif()
endfunction()

# qv_display_test(<name> COMMAND <program> [args...] [SKIP <regex>] [TIMEOUT <s>] [LABELS ...] [RUN_SERIAL]):
# a CTest entry for a program that opens a window. CTest starts Xvfb around it and Mesa draws in software; without
# Xvfb (scripts/install-deps.sh installs it) the program finds no display and reports itself skipped, which the
# SKIP pattern (default: the window tests' own line) turns into a skipped test.
function(qv_display_test name)
  cmake_parse_arguments(ARG "RUN_SERIAL" "SKIP;TIMEOUT" "COMMAND;LABELS" ${ARGN})
  if(NOT ARG_SKIP)
    set(ARG_SKIP "window tests skipped: ")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  find_program(QV_XVFB Xvfb)
  if(QV_XVFB)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/on-virtual-display.sh 1280x1024x24 ${ARG_COMMAND})
  else()
    add_test(NAME ${name} COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${ARG_COMMAND})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/platform/render/lsan.supp;QV_RESOURCES=${PROJECT_SOURCE_DIR}/resources;QV_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;QV_BINARY_DIR=${PROJECT_BINARY_DIR}"
    SKIP_REGULAR_EXPRESSION "${ARG_SKIP};Xvfb failed to start"
    TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(ARG_RUN_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# qv_window_test(<name> SOURCES ... DEPS ... [TIMEOUT <s>]): a GoogleTest executable that opens a window, run by
# qv_display_test.
function(qv_window_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qv_test_support GTest::gmock GTest::gtest_main)
  qv_warnings(${name})
  qv_sanitize(${name})
  qv_display_test(${name} COMMAND $<TARGET_FILE:${name}> TIMEOUT ${ARG_TIMEOUT})
endfunction()
