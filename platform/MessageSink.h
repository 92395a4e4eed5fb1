#pragma once
#include <string>

namespace platform {

// Where modal messages go: a box on the screen in the game, a recorder in tests.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const std::string& caption, const std::string& text) = 0;
};

// A sink that writes to standard error; used until the program installs its own.
MessageSink& StderrMessageSink();

}  // namespace platform
