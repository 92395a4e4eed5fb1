// The plug-in Tutorial.
#include <new>

#include "gamemodes/tutorial/TutorialMode.h"

// Plain new would throw on failure; nothrow new hands the host null instead.
extern "C" GameMode* CreatePlugin(HostInterface* host) { return new (std::nothrow) TutorialMode(host); }
