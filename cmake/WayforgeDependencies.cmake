# Every Debian package the build uses; scripts/install-deps installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# The graphics device calls OpenGL through the vendor-neutral libOpenGL, and EGL for the pixel
# buffer it draws into on the offscreen video driver.
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(jsoncpp CONFIG REQUIRED)  # JsonCpp::JsonCpp
# Header-only; its CMake package gives the include folder only, so wrap it in a target.
find_package(RapidJSON CONFIG REQUIRED)
add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
target_include_directories(RapidJSON::RapidJSON INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
find_package(pugixml REQUIRED)
if(WAYFORGE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(WAYFORGE_BENCH)
  find_package(benchmark REQUIRED)
endif()
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

# gcc's libbacktrace gives the call stacks of crash reports (function, file and line). Its
# header lives in gcc's private include folder, which must not go on the include path as a
# whole (clang builds the fuzz targets): the header alone is copied into the build tree.
find_program(WAYFORGE_GCC NAMES gcc-12 gcc REQUIRED)
execute_process(COMMAND ${WAYFORGE_GCC} -print-file-name=libbacktrace.a
                OUTPUT_VARIABLE backtrace_library OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(backtrace_folder "${backtrace_library}" DIRECTORY)
if(NOT EXISTS "${backtrace_library}" OR NOT EXISTS "${backtrace_folder}/include/backtrace.h")
  message(FATAL_ERROR "gcc's libbacktrace was not found (looked at ${backtrace_library})")
endif()
configure_file("${backtrace_folder}/include/backtrace.h" "${PROJECT_BINARY_DIR}/backtrace/backtrace.h" COPYONLY)
add_library(Backtrace::Backtrace STATIC IMPORTED)
set_target_properties(Backtrace::Backtrace PROPERTIES IMPORTED_LOCATION "${backtrace_library}"
                      INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_BINARY_DIR}/backtrace")
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET ogg vorbis vorbisfile)

# Image codecs: libdeflate under our PNG reader, libpng for writing PNG files, libjpeg-turbo,
# and stb_image for the quick size query of PNG files.
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
