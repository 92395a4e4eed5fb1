#pragma once
#include <string>

namespace platform {

// Shared-library loading for the game-mode plug-ins. Handles are opaque; null means failure.
void* OpenLibrary(const std::string& path);
void* FindSymbol(void* library, const char* name);
void CloseLibrary(void* library);
std::string LastLibraryError();

}  // namespace platform
