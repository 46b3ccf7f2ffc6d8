# Compiler flags shared by every target of the project.
add_library(wayforge_flags INTERFACE)
target_compile_options(wayforge_flags INTERFACE
  -Wall -Wextra -Wno-unused-parameter
  # The math constants include NaN and negative zero: never let the optimiser assume them away.
  -fno-fast-math)
target_compile_definitions(wayforge_flags INTERFACE _FILE_OFFSET_BITS=64)

if(WAYFORGE_SANITIZE)
  target_compile_options(wayforge_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(wayforge_flags INTERFACE -fsanitize=address,undefined)
endif()

if(WAYFORGE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WAYFORGE_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
  endif()
  # Every library is instrumented for coverage; only the fuzz targets link the libFuzzer main.
  target_compile_options(wayforge_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(wayforge_flags INTERFACE -fsanitize=address,undefined)
endif()
