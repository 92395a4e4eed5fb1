#pragma once
// Hears the control and raw input events and writes each out as a line, for comparing whole
// sequences: "P1_THRUST_ON", "key 30 pressed", "mouse 0 held", "pad1 Y -1 pressed", "pad0 btn5 released".
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "interfaces/EventRecords.h"
#include "interfaces/InputCodes.h"

namespace fakes {

inline const char* StateName(int state) {
    switch (state) {
        case INPUT_RELEASED: return "released";
        case INPUT_PRESSED: return "pressed";
        case INPUT_HELD: return "held";
        case INPUT_CURSOR_REPORT: return "cursor";
        default: return "?";
    }
}

class InputRecorder final : public EventListener {
public:
    InputRecorder() { EventDispatcher::Instance().AddListener(this); }
    ~InputRecorder() override { EventDispatcher::Instance().RemoveListener(this); }

    void OnEvent(const GameEvent& event) override {
        if (event.kind >= P1_THRUST_ON && event.kind <= P4_SPECIAL_OFF) {
            lines.push_back(EventName(event.kind));
            return;
        }
        if (event.kind == PLAYER_TEXT_INPUT) {
            if (texts) lines.push_back(std::string("text ") + event.Record<TextInput>()->text);
            return;
        }
        if (event.kind < PLAYER_KEYBOARD_INPUT || event.kind > PLAYER_GAMEPAD_INPUT) return;
        const InputEvent& e = *event.Record<InputEvent>();
        // The developer build's cursor reports come every 83 ms whatever the test does.
        if (e.state == INPUT_CURSOR_REPORT && !cursorReports) return;
        records.push_back(e);
        std::string line;
        if (event.kind == PLAYER_KEYBOARD_INPUT) {
            line = "key " + std::to_string(e.button);
        } else if (event.kind == PLAYER_MOUSE_INPUT) {
            line = "mouse " + std::to_string(e.button);
        } else {
            line = "pad" + std::to_string(e.deviceNumber) + " ";
            if (e.button == PAD_AXIS_X) line += "X";
            else if (e.button == PAD_AXIS_Y) line += "Y";
            else if (e.button == PAD_AXIS_Z) line += "Z";
            else line += "btn" + std::to_string(e.button & 0xFF);
            if (e.value != 0) line += e.value > 0 ? " +1" : " -1";
        }
        lines.push_back(line + " " + StateName(e.state));
    }

    using Lines = std::vector<std::string>;

    // The lines since the last Take.
    Lines Take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

    bool cursorReports = false;
    // Typed text ("text ..." lines), for the tests that look at it.
    bool texts = false;
    std::vector<std::string> lines;
    std::vector<InputEvent> records;
};

}  // namespace fakes
