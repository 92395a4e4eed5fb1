/*
 * Keeps a puzzle mode's best result and award thresholds in its settings file through PlayerFile,
 * and turns a result into an award and its pictures. Load and Save each give PlayerFile a lambda
 * that works on the XmlFile, using the element and attribute names from the Format held since
 * construction. Holds reloads into throwaway locals to see whether the files give a best back.
 */
#include "gamemodes/PuzzleRecords.h"

#include <cstdio>

#include "common/GameLog.h"
#include "common/PlayerFile.h"
#include "common/XmlElementReader.h"

namespace {
const char* const kRoot = "mode";
const char* const kAwards = "awards";

// Decimal text of a number. Not std::to_string: its digit table is a unique symbol, which would
// keep the plug-in loaded after the engine closes it.
std::string DecimalText(int value) {
    // Sixteen bytes hold any 32-bit int with its sign and terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

void PuzzleRecords::Load(const std::string& path, Fields fields) const {
    const auto read = [&](XmlFile& file) {
        const XmlElementReader root(file.GetRoot(kRoot));
        const XmlElementReader record = root.Child(format_.recordElement);
        // The awards are skipped too, so a file without a record leaves every field as it was.
        if (!record.Exists()) return;
        fields.bestName = record.String("name", fields.bestName);
        fields.best = record.Int(format_.valueAttribute, fields.best);
        const XmlElementReader awards = root.Child(kAwards);
        fields.gold = awards.Int("gold", fields.gold);
        fields.silver = awards.Int("silver", fields.silver);
        fields.bronze = awards.Int("bronze", fields.bronze);
    };
    // A plug-in has no window to put a box on: the game log is where its messages go.
    if (PlayerFile(path).Read(read) == PlayerFile::Result::NoFileObject) WriteGameLog(format_.loadFailure);
}

SaveAnswer PuzzleRecords::Save(const std::string& path, int best) const {
    const auto write = [&](XmlFile& file) {
        if (!file.GetRoot(kRoot)) file.AddRoot(kRoot);
        XmlElement* root = file.GetRoot(kRoot);
        if (!file.FirstChild(root, format_.recordElement)) file.AddChild(root, format_.recordElement);
        // The record is looked up again, so the element found or just made above gets the
        // attribute.
        file.SetAttribute(file.FirstChild(root, format_.recordElement), format_.valueAttribute, DecimalText(best));
    };
    PlayerFile file(path);
    const PlayerFile::Result result = file.Write("the best result " + DecimalText(best), write);
    if (result == PlayerFile::Result::NoFileObject) WriteGameLog(format_.saveFailure);
    return file.Answer(result);
}

bool PuzzleRecords::Holds(const std::string& path, int best) const {
    // When no file gives a record, held stays -1 and only a best of -1 holds.
    int held = -1;
    std::string name;
    int gold = 0, silver = 0, bronze = 0;
    Load(path, {held, name, gold, silver, bronze});
    return held == best;
}

PuzzleRecords::Award PuzzleRecords::AwardFor(int result, int gold, int silver, int bronze) {
    // Tested from gold down: with thresholds 120, 60, 30 a result of 75 gives Silver and 29 gives
    // None.
    if (result >= gold) return Award::Gold;
    if (result >= silver) return Award::Silver;
    if (result >= bronze) return Award::Bronze;
    return Award::None;
}

const char* PuzzleRecords::TrophyImage(Award award) {
    // Indexed by the Award value, None 0 to Gold 3, so the order must follow the enum.
    static const char* const kPictures[] = {"", "./data/Trophies/bronzesmall.png", "./data/Trophies/silversmall.png",
                                            "./data/Trophies/goldsmall.png"};
    return kPictures[static_cast<int>(award)];
}

const char* PuzzleRecords::AwardImage(Award award) {
    static const char* const kPictures[] = {"", "./data/announcer/Awarded_Bronze.png",
                                            "./data/announcer/Awarded_Silver.png", "./data/announcer/Awarded_Gold.png"};
    return kPictures[static_cast<int>(award)];
}
