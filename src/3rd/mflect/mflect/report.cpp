#include "mflect/report.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace mflect {

namespace {

void write_and_abort(const std::string& text, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, text.c_str());
    std::abort();
}

// A constant initial value, so that a fatal error during static initialisation finds it.
std::atomic<fatal_handler> installed_handler{write_and_abort};

}  // namespace

fatal_handler set_fatal_handler(fatal_handler handler) {
    return installed_handler.exchange(handler != nullptr ? handler : write_and_abort);
}

void report_fatal(const std::string& text, const char* file, int line) {
    installed_handler.load()(text, file, line);
    std::abort();
}

void report_assertion_failed(const char* expression, const char* file, int line) {
    report_fatal(std::string("Assertion failed. Expression: \"") + expression + "\"", file, line);
}

}  // namespace mflect
