/*
 * Keeps one unowned pointer to the application object, null until set.
 */
#include "engine/core/app/game_context.h"

namespace {
IQZEngineGameContext* gContext = nullptr;
}

IQZEngineGameContext* appGetGameContext() {
    return gContext;
}
void appSetGameContext(IQZEngineGameContext* context) {
    gContext = context;
}
