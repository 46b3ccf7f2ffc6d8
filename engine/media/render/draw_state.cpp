/*
 * Holds one statistics record, which grBeginFrame resets for each new frame.
 */
#include "engine/media/render/draw_state.h"

sGrStats& grGetStats() {
    static sGrStats stats;
    return stats;
}
