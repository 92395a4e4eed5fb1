#pragma once
// A file the game writes for its players: the settings, the control bindings, the volumes, a
// puzzle mode's records. The values the game ships with stand beside it, in a file of the same
// name in the folder "shipped", which the game only ever reads:
//
//     ./data/players/player_controls.xml            the player's, written at every change
//     ./data/players/shipped/player_controls.xml    as shipped
//
// Every such file follows one rule, kept here so that no reader or writer has its own:
//
// - Reading takes the shipped file, then the player's file over it: an entry the player's file
//   does not give (all of them, when it is missing or does not read) keeps its shipped value.
// - A player's file that is there but does not read (empty, cut short, garbage, unreadable) is
//   moved aside to "<path>.unreadable" ("<path>.unreadable2", ... when that is taken), where a
//   person can still mend it, with one game-log line naming both; the next save writes a fresh
//   one.
// - Writing changes the player's file where it reads and otherwise starts from the shipped one,
//   so a fresh file holds every entry, comments and all. A file that cannot be written (marked
//   read-only) is left as it is, with one game-log line saying what is not kept, and the
//   system's reason is kept for the screen where the player asked for the change.
//
// A missing file is no fault: a new installation has no player's files until the first save,
// and a missing one is passed over without a log line.
#include <functional>
#include <string>
#include <utility>

#include "common/XmlFile.h"

// What a writer of a player's file answers: whether the file holds the change now and, when it
// does not, the system's reason, as strerror words it ("Permission denied").
struct SaveAnswer {
    bool kept = true;
    std::string why;
    explicit operator bool() const { return kept; }
};

class PlayerFile {
public:
    enum class Result {
        Done,
        NotWritten,    // Write only: the file could not be written; the game log says why
        NoFileObject,  // no XmlFile could be made: the caller reports it in its own words
    };

    explicit PlayerFile(std::string path) : path_(std::move(path)) {}

    // The shipped file of a player's file: "shipped/" put before its name.
    static std::string ShippedPath(const std::string& path);

    // Calls read on the shipped file, then on the player's file, for each one that is there and
    // reads; read takes from each document what it finds and leaves the rest as it was.
    Result Read(const std::function<void(XmlFile&)>& read) const;

    // Calls write on the player's document (or the fresh one from the shipped file) and saves it
    // to the player's path. change names, for the game log, what a failed save does not keep
    // ("the control bindings", "the best result 140").
    Result Write(const std::string& change, const std::function<void(XmlFile&)>& write);
    // The answer of the last Write: kept when it was Done, else not, with the system's reason.
    SaveAnswer Answer(Result result) const { return {result == Result::Done, whyNotWritten_}; }

    const std::string& GetPath() const { return path_; }

private:
    // The player's file that does not read goes beside it under a free name; the system's error
    // number, with a game-log line, when it cannot; 0 when it did.
    int KeepAside() const;
    // The result of a Write that did not write, with the system's word for the error.
    Result NotWritten(Result result, int error);

    std::string path_;
    std::string whyNotWritten_;
};
