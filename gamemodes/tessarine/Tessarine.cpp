// The plug-in Tessarine: the basic tag match, played by DefaultMode itself.
#include <new>

#include "gamemodes/DefaultMode.h"

extern "C" GameMode* CreatePlugin(HostInterface* host) { return new (std::nothrow) DefaultMode(host); }
