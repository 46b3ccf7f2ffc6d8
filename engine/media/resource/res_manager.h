#pragma once
// The engine's resource manager.
// Interim: the singleton exists (start-up creates it in its place) but manages nothing yet.
#include "engine/core/singleton/singleton.h"

class cResManagerImpl : public cSingleton<cResManagerImpl> {};
