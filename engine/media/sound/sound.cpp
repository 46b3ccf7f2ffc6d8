/*
 * Provides empty sound calls: no device is made and sndIsInited always answers false.
 */
#include "engine/media/sound/sound.h"

#include "engine/core/log/log.h"

void sndUpdate(int fromThread) {}
void sndSetActive(int active) {}
void sndCreateDevice() {}
bool sndIsInited() {
    return false;
}
void sndDBGOut() {
    gerrPrintf("sndDBGOut: no sound table yet\n");
}
