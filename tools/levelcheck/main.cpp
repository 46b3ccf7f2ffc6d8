// levelcheck [--base FOLDER] LEVEL...: runs the level check on each level file, with the base
// folder (the game data, assets/ by default of the caller) as the working folder so the
// templates resolve; a file whose name gives no level is refused, as the game refuses it.
// Prints every refusal and warning; exits 0 when there is none, 1 when there are only warnings,
// 2 when a level is refused.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "mflect/type_info.h"
#include "src/level/check/level_check.h"
#include "src/level/game_screen.h"
#include "src/widgets/resource_front_end.h"

int main(int argc, char** argv) {
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--base") == 0) {
        std::error_code error;
        std::filesystem::current_path(argv[2], error);
        if (error) {
            std::fprintf(stderr, "levelcheck: cannot work in %s: %s\n", argv[2], error.message().c_str());
            return 2;
        }
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: levelcheck [--base FOLDER] LEVEL...\n");
        return 2;
    }
    mflect::finalize_registry();
    // Sprite ids are checked against the manifest, as the game has it loaded.
    Game::ResourceFrontEnd::GetManifest().Load();
    int status = 0;
    for (int i = first; i < argc; ++i) {
        // The game opens a level file given by its name only: a name that gives no level is refused.
        Game::LevelCheckReport report = Game::CheckLevelFile(argv[i]);
        if (GameScreen::LevelNumberOf(argv[i]) < 0) report.Refuse("", GameScreen::kNoLevelName);
        for (const std::string& refusal : report.refusals)
            std::printf("%s: refused: %s\n", argv[i], refusal.c_str());
        for (const std::string& warning : report.warnings)
            std::printf("%s: warning: %s\n", argv[i], warning.c_str());
        if (report.Refused())
            status = 2;
        else if (!report.warnings.empty() && status == 0)
            status = 1;
    }
    return status;
}
