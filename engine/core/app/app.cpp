/*
 * Supplies a fixed base folder, a clock, message boxes that only go to the log, and notifications
 * passed directly to the game context.
 */
#include "engine/core/app/app.h"

#include "engine/core/app/game_context.h"
#include "engine/core/log/log.h"
#include "engine/platform/system/clock.h"

const char* appGetBasePath() { return "."; }

float appGetTime() {
    // The first call sets the origin, so time counts from there.
    static const int64_t start = platform::MonotonicMilliseconds();
    return static_cast<float>(platform::MonotonicMilliseconds() - start);
}

void appMessageBox(const char* caption, const char* text, const char* first, const char* second,
                   appMessageBoxCallback callback) {
    logPrintf("Message box \"%s\": %s", caption ? caption : "", text ? text : "");
    // The answer is 0 at once, before this function returns.
    if (callback) callback(0);
}

void appNotify(uint32_t message, uintptr_t subCode, intptr_t value) {
    if (IQZEngineGameContext* context = appGetGameContext()) context->OnInput(message, subCode, value);
}
