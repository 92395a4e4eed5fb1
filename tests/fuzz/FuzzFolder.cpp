#include "tests/fuzz/FuzzFolder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/EngineError.h"
#include "platform/MessageSink.h"

namespace {

namespace fs = std::filesystem;
using OpenFunction = std::FILE* (*)(const char*, const char*);

class SilentSink final : public platform::MessageSink {
public:
    void Show(const std::string&, const std::string&) override {}
};

SilentSink g_sink;

std::FILE* RealOpen(const char* path, const char* mode) {
    static const OpenFunction real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "fopen"));
    return real(path, mode);
}

// tmpfs when there is one.
std::string TempRoot() {
    if (const char* dir = std::getenv("TMPDIR"); dir && *dir) return dir;
    std::error_code error;
    if (fs::is_directory("/dev/shm", error)) return "/dev/shm";
    return "/tmp";
}

}  // namespace

// In front of the C library's for the whole process, the shared libraries' calls included (the
// XML parser opens its files here).
extern "C" std::FILE* fopen(const char* path, const char* mode) {
    if (std::FILE* served = fuzz::FuzzFolder::Get().Open(path, mode)) return served;
    return RealOpen(path, mode);
}

namespace fuzz {

FuzzFolder& FuzzFolder::Get() {
    static FuzzFolder folder;
    return folder;
}

FuzzFolder::FuzzFolder() {
    std::string name = TempRoot() + "/quorvel-fuzz-XXXXXX";
    if (!mkdtemp(name.data())) {
        std::perror("quorvel fuzz: mkdtemp");
        std::abort();
    }
    path_ = name;
    std::error_code error;
    fs::create_directories(path_ + "/logs", error);
    fs::create_symlink("/dev/null", path_ + "/logs/GameLog.txt", error);
    fs::create_symlink("/dev/null", path_ + "/logs/XMLParserLog.txt", error);
    if (chdir(path_.c_str()) != 0) {
        std::perror("quorvel fuzz: chdir");
        std::abort();
    }
    SetMessageSink(&g_sink);
}

FuzzFolder::~FuzzFolder() {
    SetMessageSink(nullptr);
    std::error_code error;
    fs::remove_all(path_, error);
}

void FuzzFolder::Serve(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    ResetEngineErrors();
    std::error_code error;
    // What a writer saved for the last input must not be read for this one.
    if (!saved_.empty()) fs::remove(fs::path(path_) / saved_, error);
    saved_.clear();
    // The folder is there, as in the game's run folder, so that a writer can save beside the file.
    if (relative != served_) fs::create_directories((fs::path(path_) / relative).parent_path(), error);
    served_ = relative;
    bytes_.assign(data, data + size);
}

void FuzzFolder::StopServing() {
    saved_ = served_;
    served_.clear();
}

void FuzzFolder::Write(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    Serve(relative, data, size);
    const fs::path file = fs::path(path_) / relative;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::FILE* out = RealOpen(file.c_str(), "wb");
    if (!out) {
        std::perror("quorvel fuzz: write");
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);
}

std::FILE* FuzzFolder::Open(const char* path, const char* mode) {
    if (served_.empty() || !path || !mode || mode[0] != 'r' || std::strchr(mode, '+') || served_ != path) {
        return nullptr;
    }
    // A stream over no bytes is refused by some C libraries; an empty file reads the same.
    if (bytes_.empty()) return RealOpen("/dev/null", mode);
    return fmemopen(bytes_.data(), bytes_.size(), "r");
}

}  // namespace fuzz
