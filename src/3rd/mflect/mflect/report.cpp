#include "mflect/report.h"

#include "engine/core/log/crash_report.h"

namespace mflect {

void report_fatal(const std::string& text, const char* file, int line) {
    appFatalErrorAt(text, file, line);
}

}  // namespace mflect
