#include "gamemodes/PuzzleRecords.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <new>

#include "common/GameLog.h"
#include "common/XmlElementReader.h"
#include "common/XmlFile.h"

namespace {
const char* const kRoot = "mode";
const char* const kAwards = "awards";

// Decimal text of a number. Not std::to_string: its digit table is a unique symbol, which would
// keep the plug-in loaded after the engine closes it.
std::string DecimalText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The first free name beside the path for a copy of a file that cannot be read; "" when every
// name tried is taken.
std::string FreeNameBeside(const std::string& path) {
    constexpr int kTries = 100;
    for (int n = 1; n <= kTries; ++n) {
        const std::string name = path + ".unreadable" + (n == 1 ? std::string() : DecimalText(n));
        struct stat taken {};
        if (stat(name.c_str(), &taken) != 0) return name;
    }
    return std::string();
}
}  // namespace

void PuzzleRecords::Load(const std::string& path, Fields fields) const {
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file) {
        // A plug-in has no window to put a box on: the game log is where its messages go.
        WriteGameLog(format_.loadFailure);
        return;
    }
    const XmlElementReader root(file->GetRoot(kRoot));
    if (!root.Exists()) return;
    const XmlElementReader record = root.Child(format_.recordElement);
    if (!record.Exists()) return;
    fields.bestName = record.String("name");
    fields.best = record.Int(format_.valueAttribute, fields.best);
    const XmlElementReader awards = root.Child(kAwards);
    if (!awards.Exists()) return;
    fields.gold = awards.Int("gold", fields.gold);
    fields.silver = awards.Int("silver", fields.silver);
    fields.bronze = awards.Int("bronze", fields.bronze);
}

bool PuzzleRecords::Save(const std::string& path, int best) const {
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file) {
        WriteGameLog(format_.saveFailure);
        return false;
    }
    if (file->GetLoadState() == XmlFile::LoadState::Damaged) {
        // What cannot be read is kept for whoever wants to mend it, and the player's best goes
        // into a fresh file: otherwise every best of this mode would be lost from now on. The
        // document of a file that did not load is empty, so what follows makes the fresh one.
        const std::string kept = FreeNameBeside(path);
        if (kept.empty() || std::rename(path.c_str(), kept.c_str()) != 0) {
            XmlFile::LogError(std::string(format_.saveFailure) + ": " + path + " does not read as a settings file " +
                              "and cannot be moved aside, so it is left as it is and the best result " +
                              DecimalText(best) + " is not written");
            return false;
        }
        WriteGameLog(path + " does not read as a settings file: kept as " + kept + ", and a new one written");
    }
    if (!file->GetRoot(kRoot)) file->AddRoot(kRoot);
    XmlElement* root = file->GetRoot(kRoot);
    if (!file->FirstChild(root, format_.recordElement)) file->AddChild(root, format_.recordElement);
    file->SetAttribute(file->FirstChild(root, format_.recordElement), format_.valueAttribute, DecimalText(best));
    if (!file->FirstChild(root, kAwards)) {
        file->AddChild(root, kAwards);
        XmlElement* awards = file->FirstChild(root, kAwards);
        file->SetAttribute(awards, "gold", DecimalText(format_.shipped.gold));
        file->SetAttribute(awards, "silver", DecimalText(format_.shipped.silver));
        file->SetAttribute(awards, "bronze", DecimalText(format_.shipped.bronze));
    }
    return file->Save();
}

PuzzleRecords::Award PuzzleRecords::AwardFor(int result, int gold, int silver, int bronze) {
    if (result >= gold) return Award::Gold;
    if (result >= silver) return Award::Silver;
    if (result >= bronze) return Award::Bronze;
    return Award::None;
}

const char* PuzzleRecords::TrophyImage(Award award) {
    static const char* const kPictures[] = {"", "./data/Trophies/bronzesmall.png", "./data/Trophies/silversmall.png",
                                            "./data/Trophies/goldsmall.png"};
    return kPictures[static_cast<int>(award)];
}

const char* PuzzleRecords::AwardImage(Award award) {
    static const char* const kPictures[] = {"", "./data/announcer/Awarded_Bronze.png",
                                            "./data/announcer/Awarded_Silver.png", "./data/announcer/Awarded_Gold.png"};
    return kPictures[static_cast<int>(award)];
}
