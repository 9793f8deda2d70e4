# libjpeg-turbo comes from Debian's source package, cross-built with its SIMD code into a
# prefix under the build tree at configure time, so that find_package(JPEG) finds it.
set(KORVEX_JPEG_PREFIX ${CMAKE_BINARY_DIR}/_deps/libjpeg-install)
set(KORVEX_JPEG_WORK ${CMAKE_BINARY_DIR}/_deps/libjpeg)

if(NOT EXISTS ${KORVEX_JPEG_PREFIX}/lib/libjpeg.a)
  file(MAKE_DIRECTORY ${KORVEX_JPEG_WORK})
  file(GLOB _jpeg_src LIST_DIRECTORIES true ${KORVEX_JPEG_WORK}/libjpeg-turbo-*)
  list(FILTER _jpeg_src EXCLUDE REGEX "\\.(tar|dsc|gz|xz)")
  if(NOT _jpeg_src)
    message(STATUS "Fetching libjpeg-turbo from Debian's source package")
    execute_process(COMMAND apt-get source -qq libjpeg-turbo
      WORKING_DIRECTORY ${KORVEX_JPEG_WORK} RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "apt-get source libjpeg-turbo failed (is there a deb-src entry?)")
    endif()
    file(GLOB _jpeg_src LIST_DIRECTORIES true ${KORVEX_JPEG_WORK}/libjpeg-turbo-*)
    list(FILTER _jpeg_src EXCLUDE REGEX "\\.(tar|dsc|gz|xz)")
  endif()
  list(GET _jpeg_src 0 _jpeg_src)
  message(STATUS "Building libjpeg-turbo from ${_jpeg_src}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${_jpeg_src} -B ${KORVEX_JPEG_WORK}/build
      -G ${CMAKE_GENERATOR}
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
      "-DCMAKE_C_FLAGS=${KORVEX_JPEG_C_FLAGS}"
      -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_INSTALL_PREFIX=${KORVEX_JPEG_PREFIX}
      -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
      -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
      -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
    RESULT_VARIABLE _rc OUTPUT_QUIET)
  if(_rc EQUAL 0)
    include(ProcessorCount)
    ProcessorCount(_cpus)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${KORVEX_JPEG_WORK}/build
        --target install -j ${_cpus}
      RESULT_VARIABLE _rc OUTPUT_QUIET)
  endif()
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "Building libjpeg-turbo failed")
  endif()
endif()

set(JPEG_ROOT ${KORVEX_JPEG_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${KORVEX_JPEG_PREFIX})
set(JPEG_INCLUDE_DIR ${KORVEX_JPEG_PREFIX}/include)
set(JPEG_LIBRARY ${KORVEX_JPEG_PREFIX}/lib/libjpeg.a)
find_package(JPEG REQUIRED)
