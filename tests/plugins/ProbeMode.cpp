// A game-mode plug-in for the loader tests, built several times under different names. It reports
// to the test through the host's events, the only channel a plug-in has:
//   PROBE_HEARD      a raw key reached the mode's keyboard hook (so it was active in a running match);
//   PROBE_DESTROYED  the mode's destructor runs.
// Both carry a pointer to the mode's name. Built with one of:
//   PROBE_GOOD         CreatePlugin makes the mode;
//   PROBE_NULL_RESULT  CreatePlugin answers null;
//   PROBE_NO_EXPORT    no CreatePlugin at all.
#include <new>
#include <string>

#include "gamemodes/DefaultMode.h"
#include "interfaces/HostInterface.h"
#include "tests/plugins/ProbeEvents.h"

namespace {

class ProbeMode final : public DefaultMode {
public:
    explicit ProbeMode(HostInterface* host) : DefaultMode(host) { name_ = PROBE_NAME; }
    ~ProbeMode() override { host_->Broadcast(&destroyed_); }
    void OnKeyboardInput(const GameEvent&) override { host_->Broadcast(&heard_); }

private:
    GameEvent heard_{PROBE_HEARD, &name_};
    GameEvent destroyed_{PROBE_DESTROYED, &name_};
};

}  // namespace

#if defined(PROBE_GOOD)
extern "C" GameMode* CreatePlugin(HostInterface* host) { return new (std::nothrow) ProbeMode(host); }
#elif defined(PROBE_NULL_RESULT)
extern "C" GameMode* CreatePlugin(HostInterface* host) { return nullptr; }
#elif defined(PROBE_NO_EXPORT)
// Made so that the library has code of its own but no entry point.
GameMode* MakeProbe(HostInterface* host) { return new (std::nothrow) ProbeMode(host); }
#endif
