#pragma once
// The engine's table of translated texts.
// Interim: the singleton exists (start-up creates it in its place among the services) but
// holds no texts yet.
#include "engine/core/singleton/singleton.h"

class cLocalisation : public cSingleton<cLocalisation> {};
