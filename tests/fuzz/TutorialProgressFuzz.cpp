// The tutorial's progress file: the level it names, and that level's files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gamemodes/tutorial/TutorialMode.h"
#include "tests/fakes/FakeHost.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzFolder::Get().Serve(TutorialMode::kProgressFile, data, size);
    fakes::FakeHost host;
    TutorialMode tutorial(&host);
    // Any other level would run with no files and no goal.
    if (tutorial.GetLevel() < 0 || tutorial.GetLevel() >= TutorialMode::kLevels) std::abort();
    tutorial.SetLevelFiles();
    return 0;
}
