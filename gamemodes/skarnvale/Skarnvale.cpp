// The plug-in Skarnvale.
#include <new>

#include "gamemodes/skarnvale/SkarnvaleMode.h"

// Nothrow new: a failed allocation hands the host a null mode.
extern "C" GameMode* CreatePlugin(HostInterface* host) { return new (std::nothrow) SkarnvaleMode(host); }
