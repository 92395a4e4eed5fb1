/*
 * Each entry opens, appends, flushes and closes the log file, so none waits in a buffer.
 */
#include "common/GameLog.h"

#include <sys/stat.h>

#include <cstdio>

void AppendLogLine(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        std::string::size_type slash = path.rfind('/');
        // A bare name or one directly under "/" has no folder to make, so the entry is dropped.
        if (slash == std::string::npos || slash == 0) return;
        mkdir(path.substr(0, slash).c_str(), 0755);
        file = std::fopen(path.c_str(), "a");
        if (!file) return;
    }
    std::fputs(text.c_str(), file);
    std::fputc('\n', file);
    std::fflush(file);
    std::fclose(file);
}

void WriteGameLog(const std::string& text) { AppendLogLine("./logs/GameLog.txt", text); }
