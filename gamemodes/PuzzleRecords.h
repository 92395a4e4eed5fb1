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
    // The least result for each award.
    struct Thresholds {
        int gold;
        int silver;
        int bronze;
    };
    // How one mode's file names its record, what the mode says when the file object cannot be
    // made, and the award thresholds the mode ships with: those hold wherever a file does not
    // give its own, so a missing or broken file never hands out gold for nothing.
    struct Format {
        const char* recordElement;   // "besttime"
        const char* valueAttribute;  // "time"
        const char* loadFailure;     // "could not init Skarnvale data"
        const char* saveFailure;     // "could not save Skarnvale data"
        Thresholds shipped;          // {120, 60, 30}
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
    // made, and missing awards are written with the shipped thresholds, so a new best is never
    // dropped. A file that holds text but does not parse (cut short, garbage, unreadable) is
    // kept beside the path under a new name, "<path>.unreadable" (numbered when that is taken),
    // with one line in the game log, and a fresh file takes its place. A file that cannot be
    // written (read-only), or a broken one that cannot be moved aside, is left as it is with one
    // line in the parser log and the answer false.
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
