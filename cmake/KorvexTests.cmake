# korvex_native_test(NAME SOURCES...): a unit test of the portable logic, run natively.
# korvex_wine_test(NAME SOURCES... [SCREEN WxHxD] [TIMEOUT SECONDS]): a Windows test, run under
# Wine in a prefix and on an Xvfb display of its own.
# korvex_wine_density_test(NAME SOURCES... DENSITIES PPI... [SCREEN WxHxD] [DESKTOP WxH]): a
# Windows test run once for each screen density, each run in a prefix of its own whose
# LogPixels is that density, and from a folder of its own.
#
# Every test has a time limit of a few times its run on a loaded machine, so that a test that
# hangs fails within a minute or two under its own name instead of holding the whole run: the
# native tests run in seconds, the Windows tests in under 10 seconds each but for a few, which
# give a longer limit of their own (TIMEOUT).
set(KORVEX_NATIVE_TEST_TIMEOUT 60)
set(KORVEX_WINE_TEST_TIMEOUT 60)
set(KORVEX_WINE_ROOT ${CMAKE_BINARY_DIR}/wine)
set(KORVEX_WINE_RUNNER ${CMAKE_SOURCE_DIR}/tests/support/wine/run-wine-test.sh)

function(korvex_native_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE korvex_logic GTest::gmock GTest::gtest_main)
  # The portable test helpers of tests/support/.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME native.${name} COMMAND ${name})
  set_tests_properties(native.${name} PROPERTIES TIMEOUT ${KORVEX_NATIVE_TEST_TIMEOUT})
endfunction()

function(korvex_wine_test_program name)
  add_executable(${name} ${ARGN} $<TARGET_OBJECTS:korvex_resources>)
  target_link_libraries(${name} PRIVATE korvex_win korvex_test_support)
  add_dependencies(${name} korvex korvex_help wine_template korvex_file_holder)
  # Each test program has a folder of its own: the program's files (the list file) lie beside it.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin/${name})
endfunction()

function(korvex_wine_test name)
  cmake_parse_arguments(arg "" "SCREEN;TIMEOUT" "" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${KORVEX_WINE_TEST_TIMEOUT})
  endif()
  korvex_wine_test_program(${name} ${arg_UNPARSED_ARGUMENTS})
  add_test(NAME wine.${name} COMMAND ${KORVEX_WINE_RUNNER} $<TARGET_FILE:${name}>)
  set(env "KORVEX_WINE_ROOT=${KORVEX_WINE_ROOT}" "KORVEX_TEST_NAME=${name}"
    "KORVEX_EXE=$<TARGET_FILE:korvex>" "KORVEX_HELP_FILE=${KORVEX_HELP_FILE}" "KORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    "KORVEX_FILE_HOLDER=$<TARGET_FILE:korvex_file_holder>")
  if(arg_SCREEN)
    list(APPEND env "KORVEX_SCREEN=${arg_SCREEN}")
  endif()
  set_tests_properties(wine.${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${arg_TIMEOUT})
endfunction()

function(korvex_wine_density_test name)
  cmake_parse_arguments(arg "" "SCREEN;DESKTOP" "DENSITIES" ${ARGN})
  korvex_wine_test_program(${name} ${arg_UNPARSED_ARGUMENTS})
  foreach(density IN LISTS arg_DENSITIES)
    # A copy of the program in a folder of its own, so that the runs may go side by side.
    set(folder ${CMAKE_BINARY_DIR}/tests/bin/${name}_${density})
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${name}> ${folder}/)
    add_test(NAME wine.${name}.${density} COMMAND ${KORVEX_WINE_RUNNER} ${folder}/$<TARGET_FILE_NAME:${name}>)
    set(env "KORVEX_WINE_ROOT=${KORVEX_WINE_ROOT}" "KORVEX_TEST_NAME=${name}_${density}"
      "KORVEX_EXE=$<TARGET_FILE:korvex>" "KORVEX_HELP_FILE=${KORVEX_HELP_FILE}" "KORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      "KORVEX_LOG_PIXELS=${density}")
    if(arg_SCREEN)
      list(APPEND env "KORVEX_SCREEN=${arg_SCREEN}")
    endif()
    if(arg_DESKTOP)
      list(APPEND env "KORVEX_DESKTOP=${arg_DESKTOP}")
    endif()
    set_tests_properties(wine.${name}.${density} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${KORVEX_WINE_TEST_TIMEOUT})
  endforeach()
endfunction()

# korvex_wine_script_test(NAME SCRIPT [ARGS...]): a test driven from Linux (a shell or Python
# script) that starts Windows programs under Wine itself, for screenshots and whole-program runs.
function(korvex_wine_script_test name script)
  add_test(NAME wine.${name} COMMAND ${script} ${ARGN})
  set_tests_properties(wine.${name} PROPERTIES TIMEOUT ${KORVEX_WINE_TEST_TIMEOUT} ENVIRONMENT
    "KORVEX_WINE_ROOT=${KORVEX_WINE_ROOT};KORVEX_TEST_NAME=${name};KORVEX_EXE=$<TARGET_FILE:korvex>;KORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR};KORVEX_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
