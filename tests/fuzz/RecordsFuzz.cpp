// A puzzle mode's records file, in both modes' spellings: read, then a new best saved into it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamemodes/PuzzleRecords.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = "./data/gamemodes/puzzles/Records.xml";
    const PuzzleRecords::Format formats[] = {
        {"besttime", "time", "could not init records", "could not save records"},
        {"bestscore", "score", "could not init records", "could not save records"},
    };
    // Each format serves the same bytes again, because the previous pass's StopServing left the
    // path to be read from disk.
    for (const PuzzleRecords::Format& format : formats) {
        fuzz::FuzzFolder::Get().Serve(path, data, size);
        const PuzzleRecords records(format);
        int best = 0, gold = 0, silver = 0, bronze = 0;
        std::string name;
        records.Load(path, {best, name, gold, silver, bronze});
        PuzzleRecords::AwardFor(best, gold, silver, bronze);
        // Saves best + 1, a value derived from what was read; the load after StopServing then
        // reads the written file from disk, and its result is not checked.
        records.Save(path, best + 1);
        fuzz::FuzzFolder::Get().StopServing();
        records.Load(path, {best, name, gold, silver, bronze});
    }
    return 0;
}
