#pragma once
// Fixed-point sine, cosine and arctangent tables over one turn: entry i belongs to the angle
// i * 2 pi / 1024, and holds the value times 4096 truncated toward zero. All zero until
// appBuildTrigTables runs.
#include <cstdint>

inline constexpr int kTrigTableSize = 1024;

extern int32_t gSinTable[kTrigTableSize];
extern int32_t gCosTable[kTrigTableSize];
// The arctangent of the entry's angle taken as a plain number.
extern int32_t gAtanTable[kTrigTableSize];

void appBuildTrigTables();
