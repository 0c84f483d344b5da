# The Windows configuration (a MinGW-w64 toolchain file from this folder): the
# three libraries a map viewer loads, the record-file library strandel32 binds
# to, their table and Wine checks, and the dist/ folder handed to the viewer's
# developers.
#
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-i686.cmake
#
# Each DLL needs nothing beside it but the system's DLLs: the C++ runtime,
# libgcc and the threading library are linked in, and the exports come from the
# library's .def file.

set(VERDALIS_ZSTD_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build-deps/zstd-source" CACHE PATH
    "zstd sources (scripts/setup-windows-deps unpacks Debian's)")
set(VERDALIS_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${VERDALIS_DIST_DIR})

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(VERDALIS_WINDOWS_BITS 32)
else()
  set(VERDALIS_WINDOWS_BITS 64)
endif()

add_compile_options(-Wall -Wextra)
# The DLLs and the test programs side by side, so that Windows finds each DLL
# beside the program that loads it.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The .def files give the 32-bit export names: "symbol == exported name", where
# the symbol carries the compiler's standard-call decoration (name@bytes). On
# 64-bit Windows there is one calling convention and no decoration, so each
# export goes out under its plain C name.
function(verdalis_plain_exports def_file out_file)
  file(STRINGS ${def_file} lines REGEX "^[^;]")
  set(text "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^([ \t]+[A-Za-z_][A-Za-z0-9_]*)(@[0-9]+)?[ \t]*==.*$" "\\1" line "${line}")
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${out_file} "${text}")
endfunction()

# verdalis_windows_library(TARGET DEF_FILE HEADER...)
# Names TARGET's DLL without the "lib" prefix, exports what DEF_FILE lists (and
# nothing else), links the runtimes in, and copies the DLL and HEADERs to dist/.
function(verdalis_windows_library target def_file)
  if(VERDALIS_WINDOWS_BITS EQUAL 32)
    set(exports ${def_file})
  else()
    get_filename_component(name ${def_file} NAME)
    set(exports ${CMAKE_CURRENT_BINARY_DIR}/plain-${name})
    verdalis_plain_exports(${def_file} ${exports})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def_file})
  endif()
  target_sources(${target} PRIVATE ${exports})
  set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "" LINK_DEPENDS ${def_file})
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${ARGN} ${VERDALIS_DIST_DIR}
    VERBATIM)
endfunction()

# zstd, built from its sources into the codec's static library (compression is
# there for the codec's encoder; the DLL links in only what decoding needs).
file(GLOB zstd_sources
  ${VERDALIS_ZSTD_SOURCE_DIR}/lib/common/*.c
  ${VERDALIS_ZSTD_SOURCE_DIR}/lib/compress/*.c
  ${VERDALIS_ZSTD_SOURCE_DIR}/lib/decompress/*.c)
if(NOT zstd_sources)
  message(FATAL_ERROR "no zstd sources in ${VERDALIS_ZSTD_SOURCE_DIR}: run scripts/setup-windows-deps")
endif()
add_library(zstd_static STATIC ${zstd_sources})
target_include_directories(zstd_static PUBLIC ${VERDALIS_ZSTD_SOURCE_DIR}/lib)
# No assembly (its decoder loops are written for ELF) and no worker threads.
target_compile_definitions(zstd_static PRIVATE ZSTD_DISABLE_ASM)
target_compile_options(zstd_static PRIVATE -w -O2)
add_library(zstd::libzstd_static ALIAS zstd_static)

add_subdirectory(libs/kelmar32)
add_subdirectory(libs/strandel32)
add_subdirectory(libs/vantor32)
add_subdirectory(libs/lumadec2)

configure_file(${PROJECT_SOURCE_DIR}/libs/README-windows.txt ${VERDALIS_DIST_DIR}/README.txt COPYONLY)

if(BUILD_TESTING)
  add_subdirectory(tests/windows)
endif()
