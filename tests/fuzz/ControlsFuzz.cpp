// The key bindings file: read, written back, read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {
// Walks both containers in step in iteration order, comparing the key and all five value fields.
// The sizes are checked first, so the walk over b never runs past its end.
bool Same(const ControlBindings& a, const ControlBindings& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.action != j->second.action || i->second.device != j->second.device ||
            i->second.button != j->second.button || i->second.value != j->second.value ||
            i->second.deviceNumber != j->second.deviceNumber) {
            return false;
        }
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/players/player_controls.xml";
    fuzz::FuzzFolder::Get().Serve(path, data, size);
    GameEngine engine;
    XMLDataLoader loader(engine);
    ControlBindings bindings;
    loader.LoadControls(bindings, path);
    loader.SaveControls(bindings, path);
    // From here the path is read from disk, so the second load reads what SaveControls wrote
    // rather than the fuzz input again.
    fuzz::FuzzFolder::Get().StopServing();
    ControlBindings again;
    loader.LoadControls(again, path);
    // A rebinding that does not survive the save is a lost rebinding.
    if (!Same(bindings, again)) std::abort();
    return 0;
}
