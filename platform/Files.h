#pragma once
#include <string>
#include <vector>

namespace platform {

// The plain files in folder whose names end in suffix (compared without regard to case, as the
// game's data was first laid out on a case-blind file system), sorted byte-wise by name.
// Returns names only, not paths; an unreadable folder gives an empty list.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix);

// Creates the folder (one level) when it is missing; true when it exists afterwards.
bool EnsureFolder(const std::string& folder);

}  // namespace platform
