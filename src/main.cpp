// The program's entry: registers the game's application object with the engine and runs it.
#include "engine/app/life_cycle.h"
#include "engine/core/app/app.h"
#include "engine/core/log/crash_report.h"
#include "mflect/report.h"
#include "src/shell/command_line.h"
#include "src/shell/game_context.h"

namespace {

GameContext gGameContext;

}  // namespace

int main(int argc, char** argv) {
    // An uncaught exception is a fatal error with a crash report.
    appInstallTerminateHandler();
    // So does a fatal error of the reflection library, at the position that raised it.
    mflect::set_fatal_handler(appFatalErrorAt);
    appQZEngineInit(QZENGINE_VERSION, &gGameContext);
    // The shell splits no command line: the first argument is its first word.
    const char* firstWord = argc > 1 ? argv[1] : "";
    CommandLineLevelPath = CommandLineLevelOf(argc, argv);
    const int code = appMain(nullptr, nullptr, firstWord, 1, nullptr);
    return code != 0 ? code : StartupExitCode;
}
