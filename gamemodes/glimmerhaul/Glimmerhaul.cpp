// The plug-in Glimmerhaul.
#include <new>

#include "gamemodes/glimmerhaul/GlimmerhaulMode.h"

// Nothrow new: a failed allocation hands the host a null mode.
extern "C" GameMode* CreatePlugin(HostInterface* host) { return new (std::nothrow) GlimmerhaulMode(host); }
