/*
 * Runs a Python HTTP server as a child process for as long as an HttpServer object lives. The
 * constructor starts the script and waits on a pipe for the port number it prints, which Url then
 * puts into loopback addresses. The destructor terminates the child and reaps it. ClosedPort
 * serves the opposite case, a port where connecting should fail.
 */
#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

extern char** environ;

namespace test {

HttpServer::HttpServer(const std::filesystem::path& root) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string script = WAYFORGE_SOURCE_DIR "/tests/support/http_test_server.py";
    const std::string folder = root.string();
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                    const_cast<char*>(folder.c_str()), nullptr};
    const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end: otherwise a child that dies before printing
    // its port would leave fscanf waiting forever instead of meeting the end of the file.
    close(pipeEnds[1]);
    FILE* output = fdopen(pipeEnds[0], "r");
    if (spawned != 0 || !output || std::fscanf(output, "%d", &port_) != 1 || port_ <= 0) {
        if (output) std::fclose(output);
        throw std::runtime_error("the test HTTP server did not start");
    }
    std::fclose(output);
}

HttpServer::~HttpServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

std::string HttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port field is still zero, so the system picks a free port, which getsockname then reads
    // back.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);  // nothing listens there now
    return ntohs(address.sin_port);
}

}  // namespace test
