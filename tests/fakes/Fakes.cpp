/*
 * Test helpers behind the platform fakes. PassTime moves a manual clock forward in bounded slices
 * and updates the game clock after each slice. TempRunFolder creates a temporary folder and fills
 * it from the built run folder when asked. It then makes that folder the process's current
 * directory, and its destructor switches back and deletes the folder.
 */
#include "tests/fakes/Fakes.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GameClock.h"

namespace fakes {

void PassTime(ManualClock& clock, std::int64_t ms) {
    GameClock& game = GameClock::Instance();
    // The loop runs only while more than one full step remains. With ms of 2.5 steps, the clock
    // moves one step, one step, then half a step, with an Update after each. An ms of zero or less
    // skips the loop and gets a single Advance and Update.
    for (; ms > GameClock::kMaxFrameAdvanceMs; ms -= GameClock::kMaxFrameAdvanceMs) {
        clock.Advance(GameClock::kMaxFrameAdvanceMs);
        game.Update();
    }
    clock.Advance(ms);
    game.Update();
}

TempRunFolder::TempRunFolder(bool copyRunFolder) {
    namespace fs = std::filesystem;
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "quorvel-run-XXXXXX").string();
    // mkdtemp writes the generated name into its argument, so the pattern is copied into a
    // writable, NUL-terminated buffer first.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    path_ = mkdtemp(buffer.data());
#ifdef QUORVEL_RUN_DIR
    if (copyRunFolder && fs::exists(QUORVEL_RUN_DIR)) {
        for (const char* sub : {"data", "maps", "AI"}) {
            fs::path from = fs::path(QUORVEL_RUN_DIR) / sub;
            if (fs::exists(from)) fs::copy(from, fs::path(path_) / sub, fs::copy_options::recursive);
        }
    }
#endif
    // This runs after the copy so all four folders exist whether or not anything was copied.
    // Folders that already exist are left alone.
    for (const char* sub : {"data", "maps", "AI", "logs"}) fs::create_directories(fs::path(path_) / sub);
    // The directory changes last, so relative paths used by the engine under test resolve inside
    // the new folder.
    fs::current_path(path_);
}

TempRunFolder::~TempRunFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // The old directory is restored before removal, so the process is not left inside a deleted
    // folder. The error_code overloads keep the destructor from throwing.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

std::string TempRunFolder::Read(const std::string& relative) const {
    std::ifstream in(path_ + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TempRunFolder::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

bool TempRunFolder::CopyFromRunFolder(const std::string& relative) const {
#ifdef QUORVEL_RUN_DIR
    namespace fs = std::filesystem;
    const fs::path file = fs::path(path_) / relative;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // With the error_code overload, a missing source file gives false instead of an exception.
    // overwrite_existing replaces any copy the constructor already made.
    return fs::copy_file(fs::path(QUORVEL_RUN_DIR) / relative, file, fs::copy_options::overwrite_existing, error);
#else
    (void)relative;
    return false;
#endif
}

}  // namespace fakes
