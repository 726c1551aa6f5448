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

# qv_library(<name> LAYER <platform|toolkit|game> SOURCES ... DEPS ... PRIVATE_DEPS ...)
# A library may only depend on targets of its own layer or below; anything else stops the configure.
function(qv_library name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  qv_warnings(${name})
  qv_sanitize(${name})
  set(rank ${QV_LAYER_RANK_${ARG_LAYER}})
  if("${rank}" STREQUAL "")
    message(FATAL_ERROR "${name}: unknown layer '${ARG_LAYER}'")
  endif()
  set_target_properties(${name} PROPERTIES QV_LAYER ${ARG_LAYER})
  foreach(dep IN LISTS ARG_DEPS ARG_PRIVATE_DEPS)
    if(dep MATCHES "^(platform|toolkit|game)_")
      string(REGEX MATCH "^[a-z]+" dep_layer ${dep})
      if(${QV_LAYER_RANK_${dep_layer}} GREATER ${rank})
        message(FATAL_ERROR "${name} (${ARG_LAYER}) must not depend on ${dep} (${dep_layer}): layers point down only")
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
