#pragma once
#include <string>

namespace platform {

// Hands an address to the system's web browser: SDL's in the game, a recorder in tests. The
// caller decides which addresses may go; this only opens.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the system could not open it.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace platform
