#pragma once
// The run folder a fuzz target works in: a fresh temporary folder, made the current directory on
// first use and removed when the process ends. The logs go to /dev/null (millions of failed
// parses would otherwise fill the disk) and the message boxes nowhere. As the first input moves
// the process into the folder, corpus folders given to a target must be absolute paths (the
// fuzzer reads them after trying an empty input); tools/fuzz.sh gives them so.
//
// An input reaches its reader as the file the reader opens, by its path. Serve keeps it in
// memory: the process's fopen (this file defines it, in front of the C library's) hands a reader
// opening that path the bytes as a stream, with no file system call, which is most of the cost
// of an input otherwise. Whatever else is opened, and anything opened for writing, goes to the
// C library. Write puts the input on disk instead, for a reader that lists a folder.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class FuzzFolder {
public:
    // The one folder of the process.
    static FuzzFolder& Get();

    // Opening relative (spelled exactly as the reader spells it) for reading answers these bytes
    // until the next Serve or StopServing. Also forgets the error boxes already shown, so that a
    // long run keeps no growing record of them.
    void Serve(const std::string& relative, const std::uint8_t* data, std::size_t size);
    // From now on that path is read from disk: after a writer has saved over it. The next Serve
    // removes what was saved there.
    void StopServing();
    // The bytes as a file on disk (parents made), served as well.
    void Write(const std::string& relative, const std::uint8_t* data, std::size_t size);

    // The stream the fopen in front answers for that path and mode, or null to pass it on.
    std::FILE* Open(const char* path, const char* mode);

    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

private:
    FuzzFolder();
    ~FuzzFolder();

    std::string path_;
    std::string served_;  // empty: nothing served
    std::string saved_;   // the path last served, which a writer may have saved since
    std::vector<std::uint8_t> bytes_;
};

}  // namespace fuzz
