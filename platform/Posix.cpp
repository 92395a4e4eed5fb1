// The POSIX half of the platform stand-in: folders, shared libraries, the stderr sink.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "platform/Files.h"
#include "platform/Library.h"
#include "platform/MessageSink.h"

namespace platform {
namespace {

// Compares from the last character backwards, folding only ASCII capitals; an empty suffix matches
// any name.
bool EndsWithNoCase(const std::string& name, const std::string& suffix) {
    if (suffix.size() > name.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char a, char b) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

class StderrSink final : public MessageSink {
public:
    void Show(const std::string& caption, const std::string& text) override {
        // One line per message: the caption, a colon, then the text.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
};

}  // namespace

std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, not a failure.
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || !EndsWithNoCase(name, suffix)) continue;
        struct stat info {};
        // stat follows links, so a link to a regular file is listed too; names are returned
        // without the folder in front.
        if (stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
    }
    closedir(dir);
    // Sorted by byte value, so the order does not depend on the order in which readdir returns
    // entries.
    std::sort(names.begin(), names.end());
    return names;
}

bool EnsureFolder(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    // The result of mkdir is not checked: the second stat decides, so a folder made by another
    // process in between counts as success. Only the last part of the path is created.
    mkdir(folder.c_str(), 0755);
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// RTLD_NOW resolves every symbol at open, so a library missing one fails here rather than at a
// later call; RTLD_LOCAL keeps its symbols from serving libraries loaded later.
void* OpenLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* FindSymbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

void CloseLibrary(void* library) {
    if (library) dlclose(library);
}

std::string LastLibraryError() {
    // dlerror clears the message it returns, so a second call gives an empty string.
    const char* text = dlerror();
    return text ? text : "";
}

MessageSink& StderrMessageSink() {
    static StderrSink sink;
    return sink;
}

}  // namespace platform
