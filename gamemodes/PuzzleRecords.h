#pragma once
// The best result and the three award thresholds that a puzzle mode keeps in a small settings
// file of its own, and the trophies and awards they give. Linked by both puzzle plug-ins.
//
//     <mode>
//         <besttime name="Ann" time="75"/>        (Glimmerhaul: <bestscore name="" score="140"/>)
//         <awards gold="120" silver="60" bronze="30"/>
//     </mode>
//
// A higher result is better; a threshold is the least result that earns its award.
#include <string>

#include "common/PlayerFile.h"

class PuzzleRecords {
public:
    // How one mode's file names its record, and what the mode says when the file object cannot
    // be made.
    struct Format {
        const char* recordElement;   // "besttime"
        const char* valueAttribute;  // "time"
        const char* loadFailure;     // "could not init Skarnvale data"
        const char* saveFailure;     // "could not save Skarnvale data"
    };
    // The mode's own fields that the file fills.
    struct Fields {
        int& best;
        std::string& bestName;
        int& gold;
        int& silver;
        int& bronze;
    };
    enum class Award { None, Bronze, Silver, Gold };

    explicit PuzzleRecords(const Format& format) : format_(format) {}

    // The file is the player's, with its shipped values beside it (see PlayerFile): a missing or
    // broken file, or one without some value, gives the shipped one, so the shipped thresholds
    // hold and no result takes gold for nothing.

    // Reads the shipped file and then the player's into the fields; in each, the record (name and
    // best) and then the awards, nothing when the record is missing. A value that is not there, or
    // not written as a number, leaves its field as it was.
    void Load(const std::string& path, Fields fields) const;

    // Writes the best into the record's value attribute and saves; the name, the awards and
    // everything else in the file stay as they are. A missing root or record element is made.
    // A file that cannot be written (read-only) is left as it is, with one game-log line saying
    // the best is not kept, and the answer not kept, with the system's reason.
    SaveAnswer Save(const std::string& path, int best) const;
    // Whether reading the files now gives this best back: a save of it that could not be written
    // lost nothing.
    bool Holds(const std::string& path, int best) const;

    // The best award the result reaches: gold at or above the gold threshold, else silver at or
    // above the silver one, else bronze at or above the bronze one.
    static Award AwardFor(int result, int gold, int silver, int bronze);
    // The small picture beside the mode in the one-player list; "" for none.
    static const char* TrophyImage(Award award);
    // The picture on the score board; "" for none.
    static const char* AwardImage(Award award);

private:
    Format format_;
};
