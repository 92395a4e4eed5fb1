#include "common/PlayerFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "common/GameLog.h"

namespace {

const char* const kShippedFolder = "shipped/";

// Whether there is a file at path. One that cannot be opened for another reason than its absence
// (no permission to read it) is there, and does not read.
bool Exists(const std::string& path) {
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return true;
    }
    return errno != ENOENT;
}

// Not std::to_string: its digit table is a unique symbol, which would keep a plug-in that links
// this loaded after the engine closes it.
std::string DecimalText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The first free name beside the path for a copy of a file that does not read; "" when every
// name tried is taken.
std::string FreeNameBeside(const std::string& path) {
    constexpr int kTries = 100;
    for (int n = 1; n <= kTries; ++n) {
        const std::string name = path + ".unreadable" + (n == 1 ? std::string() : DecimalText(n));
        if (!Exists(name)) return name;
    }
    return std::string();
}

std::unique_ptr<XmlFile> Open(const std::string& path) {
    return std::unique_ptr<XmlFile>(new (std::nothrow) XmlFile(path));
}

}  // namespace

std::string PlayerFile::ShippedPath(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string::size_type name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + kShippedFolder + path.substr(name);
}

PlayerFile::Result PlayerFile::Read(const std::function<void(XmlFile&)>& read) const {
    for (const std::string& path : {ShippedPath(path_), path_}) {
        if (!Exists(path)) continue;
        const std::unique_ptr<XmlFile> file = Open(path);
        if (!file) return Result::NoFileObject;
        if (file->GetLoadState() == XmlFile::LoadState::Loaded) {
            read(*file);
        } else if (path == path_) {
            // Moved aside now, so that the player learns of it at once and the next save writes a
            // fresh file; a damaged shipped file is the installation's fault and only logged by
            // XmlFile.
            KeepAside();
        }
    }
    return Result::Done;
}

PlayerFile::Result PlayerFile::Write(const std::string& change, const std::function<void(XmlFile&)>& write) {
    whyNotWritten_.clear();
    std::unique_ptr<XmlFile> file;
    if (Exists(path_)) {
        file = Open(path_);
        if (!file) return NotWritten(Result::NoFileObject, ENOMEM);
        if (file->GetLoadState() != XmlFile::LoadState::Loaded) {
            if (const int error = KeepAside()) return NotWritten(Result::NotWritten, error);
            file.reset();
        }
    }
    if (!file) {
        // Fresh from the shipped file, so that it holds every entry and not only the changed one.
        const std::string shipped = ShippedPath(path_);
        file = Open(Exists(shipped) ? shipped : path_);
        if (!file) return NotWritten(Result::NoFileObject, ENOMEM);
    }
    write(*file);
    if (file->SaveAs(path_)) return Result::Done;
    WriteGameLog("Not kept, " + path_ + " cannot be written (" + std::strerror(file->GetSaveError()) + "): " + change);
    return NotWritten(Result::NotWritten, file->GetSaveError());
}

PlayerFile::Result PlayerFile::NotWritten(Result result, int error) {
    whyNotWritten_ = std::strerror(error);
    return result;
}

int PlayerFile::KeepAside() const {
    const std::string kept = FreeNameBeside(path_);
    const int error = kept.empty() ? EEXIST : std::rename(path_.c_str(), kept.c_str()) != 0 ? errno : 0;
    if (error != 0) {
        WriteGameLog(path_ + " does not read and cannot be moved aside: it is left as it is, the shipped values "
                             "stand in for it and nothing is saved into it");
        return error;
    }
    WriteGameLog(path_ + " does not read: kept as " + kept +
                 "; the shipped values stand in for it until the next save writes a new one");
    return 0;
}
