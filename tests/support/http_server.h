#pragma once
// A real HTTP server on 127.0.0.1 for the tests (tests/support/http_test_server.py), started
// by the test and stopped when the object dies.
#include <filesystem>
#include <string>
#include <string_view>

namespace test {

class HttpServer {
public:
    // Serves the files below root as /files/NAME, besides the fixed paths the script lists.
    explicit HttpServer(const std::filesystem::path& root);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path (which begins with '/').
    std::string Url(std::string_view path) const;

private:
    int pid_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 on which nothing listens.
int ClosedPort();

}  // namespace test
