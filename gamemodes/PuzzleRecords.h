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

    // Reads the file into the fields, stopping at the first element that is missing: the root,
    // then the record (name and best), then the awards. A number that is not written as one
    // leaves its field as it was, so a file that cannot be read leaves every field alone.
    void Load(const std::string& path, Fields fields) const;

    // Writes the best into the record's value attribute and saves; the name, the awards and
    // everything else in the file stay as they are. A missing file, root or record element is
    // made, so a new best is never dropped. A file that holds text but does not parse (cut short,
    // garbage) is not written over: saving would destroy the rest of it; that and a file that
    // cannot be written (read-only) leave one line in the parser log and the answer false.
    bool Save(const std::string& path, int best) const;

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
