# Every Debian package the build uses; scripts/install-deps installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(jsoncpp CONFIG REQUIRED)  # JsonCpp::JsonCpp
if(WAYFORGE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(WAYFORGE_BENCH)
  find_package(benchmark REQUIRED)
endif()
