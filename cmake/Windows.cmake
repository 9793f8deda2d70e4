# The Windows side: our Win32 layer and the program's subsystems, the resources, korvex.exe.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_compile_definitions(WINVER=0x0600 _WIN32_WINNT=0x0600 _WIN32_IE=0x0600 NOMINMAX STRICT
  WIN32_LEAN_AND_MEAN)
add_link_options(-static -static-libgcc -static-libstdc++)

add_library(korvex_win STATIC)
target_include_directories(korvex_win PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(korvex_win PUBLIC korvex_logic JPEG::JPEG
  comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 uuid gdi32 user32 kernel32 advapi32 winmm)

# The program's pictures (icons, glyphs, the product picture) are drawn by our own script.
set(KORVEX_ART_DIR ${CMAKE_BINARY_DIR}/art)
file(GLOB KORVEX_ART_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.py)
add_custom_command(OUTPUT ${KORVEX_ART_DIR}/stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/art/draw_art.py ${KORVEX_ART_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${KORVEX_ART_DIR}/stamp
  DEPENDS ${KORVEX_ART_SCRIPTS}
  COMMENT "Drawing the program's pictures")
add_custom_target(korvex_art DEPENDS ${KORVEX_ART_DIR}/stamp)

# The version numbers of the resource script, made from the project's version.
set(KORVEX_VERSION_DIR ${CMAKE_BINARY_DIR}/version)
configure_file(${CMAKE_SOURCE_DIR}/src/resources/KorvexVersion.h.in ${KORVEX_VERSION_DIR}/KorvexVersion.h @ONLY)

# Resources go into the program and into every Windows test, which load them the same way.
set(KORVEX_RC ${CMAKE_SOURCE_DIR}/src/resources/korvex.rc)
set_source_files_properties(${KORVEX_RC} PROPERTIES OBJECT_DEPENDS
  "${KORVEX_ART_DIR}/stamp;${CMAKE_SOURCE_DIR}/src/resources/korvex.manifest")
add_library(korvex_resources OBJECT ${KORVEX_RC})
target_include_directories(korvex_resources PRIVATE ${KORVEX_ART_DIR} ${CMAKE_SOURCE_DIR}/src/resources
  ${CMAKE_SOURCE_DIR}/src ${KORVEX_VERSION_DIR})
add_dependencies(korvex_resources korvex_art)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 1251 --include-dir=${KORVEX_ART_DIR} --include-dir=${CMAKE_SOURCE_DIR}/src/resources --include-dir=${KORVEX_VERSION_DIR}")

add_executable(korvex WIN32 ${CMAKE_SOURCE_DIR}/src/app/Main.cpp $<TARGET_OBJECTS:korvex_resources>)
target_link_libraries(korvex PRIVATE korvex_win)
# The program's image carries no debug data, which Wine would load into the program's own
# memory: it goes to korvex.exe.debug beside the program, named in the image by a debug link
# so that a debugger finds it. Sections aligned to pages in the file let Wine map the image
# from the file instead of copying it into private memory.
target_link_options(korvex PRIVATE -Wl,--file-alignment,0x1000)
add_custom_command(TARGET korvex POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:korvex> $<TARGET_FILE_NAME:korvex>.debug
  COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE_NAME:korvex>.debug $<TARGET_FILE_NAME:korvex>
  WORKING_DIRECTORY $<TARGET_FILE_DIR:korvex>
  VERBATIM)

# The settings writer of scripts/run and the benchmarks: the program's own defaults, with changes.
add_executable(korvex_settings ${CMAKE_SOURCE_DIR}/tools/settings/WriteSettings.cpp)
target_link_libraries(korvex_settings PRIVATE korvex_win)
