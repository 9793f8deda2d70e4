# korvex_native_test(NAME SOURCES...): a unit test of the portable logic, run natively.
# korvex_wine_test(NAME SOURCES... [SCREEN WxHxD]): a Windows test, run under Wine in a
# prefix and on an Xvfb display of its own.
set(KORVEX_WINE_ROOT ${CMAKE_BINARY_DIR}/wine)
set(KORVEX_WINE_RUNNER ${CMAKE_SOURCE_DIR}/tests/support/wine/run-wine-test.sh)

function(korvex_native_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE korvex_logic GTest::gmock GTest::gtest_main)
  add_test(NAME native.${name} COMMAND ${name})
endfunction()

function(korvex_wine_test name)
  cmake_parse_arguments(arg "" "SCREEN" "" ${ARGN})
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS} $<TARGET_OBJECTS:korvex_resources>)
  target_link_libraries(${name} PRIVATE korvex_win korvex_test_support)
  add_dependencies(${name} korvex wine_template)
  # Each test program has a folder of its own: the program's files (the list file) lie beside it.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin/${name})
  add_test(NAME wine.${name} COMMAND ${KORVEX_WINE_RUNNER} $<TARGET_FILE:${name}>)
  set(env "KORVEX_WINE_ROOT=${KORVEX_WINE_ROOT}" "KORVEX_TEST_NAME=${name}"
    "KORVEX_EXE=$<TARGET_FILE:korvex>" "KORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(arg_SCREEN)
    list(APPEND env "KORVEX_SCREEN=${arg_SCREEN}")
  endif()
  set_tests_properties(wine.${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()

# korvex_wine_script_test(NAME SCRIPT [ARGS...]): a test driven from Linux (a shell or Python
# script) that starts Windows programs under Wine itself, for screenshots and whole-program runs.
function(korvex_wine_script_test name script)
  add_test(NAME wine.${name} COMMAND ${script} ${ARGN})
  set_tests_properties(wine.${name} PROPERTIES TIMEOUT 600 ENVIRONMENT
    "KORVEX_WINE_ROOT=${KORVEX_WINE_ROOT};KORVEX_TEST_NAME=${name};KORVEX_EXE=$<TARGET_FILE:korvex>;KORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR};KORVEX_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
