# Every Debian package the build uses; scripts/install-deps installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# The graphics device calls OpenGL through the vendor-neutral libOpenGL.
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(ZLIB REQUIRED)
if(WAYFORGE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(WAYFORGE_BENCH)
  find_package(benchmark REQUIRED)
endif()
