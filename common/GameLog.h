#pragma once
#include <string>

// Appends one line to "./logs/GameLog.txt", creating the folder when it is missing. The program
// and every plug-in write through their own copy; each entry opens, appends and closes the file,
// so entries from all modules land in the order written. A file that cannot be written loses
// the entry silently.
void WriteGameLog(const std::string& text);

// Appends one line to the log file at path, creating its folder (one level) when missing.
// Shared by the game log and the XML parser log.
void AppendLogLine(const std::string& path, const std::string& text);
