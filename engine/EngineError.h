#pragma once
#include <string>

namespace platform { class MessageSink; }

// Reports a problem the player should see: a box captioned "Engine Problems", then the same
// text in the game log. Each distinct text is shown once per run (a failing draw would otherwise
// open a box every frame); every report is logged. Never ends the program; callers decide.
void EngineError(const std::string& text);

// A box with a caption of its own, for the few messages the game does not file under "Engine
// Problems"; shown once per run for each caption and text, and logged, as EngineError does.
void ShowMessageBox(const std::string& caption, const std::string& text);

// Where the boxes go; the program installs the window's sink, tests a recorder. Passing null
// returns to standard error. ResetEngineErrors forgets which texts were shown.
void SetMessageSink(platform::MessageSink* sink);
void ResetEngineErrors();
