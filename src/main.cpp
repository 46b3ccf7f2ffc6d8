// The program's entry: registers the game's application object with the engine and runs it.
#include "engine/core/app/app.h"
#include "shell/game_context.h"

namespace {

GameContext gGameContext;

}  // namespace

int main() {
    appQZEngineInit(QZENGINE_VERSION, &gGameContext);
    return appMain(nullptr, nullptr, "", 1, nullptr);
}
