/*
 * Stands in for the platform input port with plain fields a test scripts and counters it checks
 * afterwards. CreatePads rebuilds list from the attached members of pads, reporting those whose
 * createResult fails. Every pad operation then goes by index into list through At, so a pad
 * unplugged after creation keeps its slot and answers InputLost until ReleasePads or the next
 * CreatePads. Queued results are handed out one per call by Next, falling back to Ok, or to the
 * pad's own result, once the queue is empty.
 */
#pragma once
// Scripted input devices: the test sets keys, buttons, movement and pad readings between polls,
// plugs pads in and out, and makes any device operation fail.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/InputPort.h"

namespace fakes {

struct FakePad {
    // The id goes into the first guid byte only, so pads made with different ids have different
    // guids.
    explicit FakePad(std::uint8_t id) { guid.bytes[0] = id; }

    platform::PadGuid guid;
    bool attached = true;      // plugged in: counted, created, readable
    bool infoReadable = true;  // device information (the identity) can be read
    platform::InputResult createResult = platform::InputResult::Ok;
    bool setUpOk = true;       // false: created but never readable
    platform::PadReading reading;
    platform::InputResult pollResult = platform::InputResult::Ok;
    platform::InputResult readResult = platform::InputResult::Ok;
    // What acquiring answers: the queue first, then acquireResult (or, unplugged, unpluggedAcquire).
    std::deque<platform::InputResult> acquireResults;
    platform::InputResult acquireResult = platform::InputResult::Ok;
    platform::InputResult unpluggedAcquire = platform::InputResult::InputLost;
    // These count every AcquirePad and ReadPad that found this pad in the list, whatever they
    // answered.
    int acquires = 0;
    int reads = 0;

    // at throws std::out_of_range for a button outside the readings array, as PressKey and
    // SetMouseButton do for theirs.
    void Press(int button) { reading.buttons.at(button) = platform::kDownBit; }
    void Release(int button) { reading.buttons.at(button) = 0; }
};

class FakeInputPort final : public platform::InputPort {
public:
    using R = platform::InputResult;

    // Script.
    R mouseCreate = R::Ok, keyboardCreate = R::Ok, enumerateResult = R::Ok;
    R mouseRead = R::Ok, keyboardRead = R::Ok;
    std::deque<R> mouseAcquireResults, keyboardAcquireResults;  // then Ok
    // When true, CountAttachedPads answers -1.
    bool countFails = false;
    platform::MouseState mouse;  // dx/dy are used up by each read
    platform::KeyboardState keys{};
    std::string text;  // typed characters, taken by the next poll
    std::vector<std::shared_ptr<FakePad>> pads;  // every pad ever plugged in, in the system's order
    std::vector<std::shared_ptr<FakePad>> list;  // the pad list as last created

    // Record.
    int mouseCreates = 0, keyboardCreates = 0, padCreations = 0, releases = 0;
    int mouseAcquires = 0, keyboardAcquires = 0, mouseUnacquires = 0, keyboardUnacquires = 0;
    int mouseReads = 0, keyboardReads = 0;

    FakePad& AddPad(std::uint8_t id) {
        pads.push_back(std::make_shared<FakePad>(id));
        return *pads.back();
    }
    void PressKey(int code) { keys.at(code) = platform::kDownBit; }
    void ReleaseKey(int code) { keys.at(code) = 0; }
    void SetMouseButton(int b, bool down) { mouse.buttons.at(b) = down ? platform::kDownBit : 0; }

    R CreateMouse() override { ++mouseCreates; return mouseCreate; }
    R CreateKeyboard() override { ++keyboardCreates; return keyboardCreate; }
    // A failed enumeration answers at once and leaves the previous list and made count in place.
    // Otherwise list is rebuilt, and made counts only the listed pads with setUpOk, so PadsMade
    // can be lower than PadCount.
    R CreatePads(std::vector<R>& creationFailures) override {
        ++padCreations;
        if (enumerateResult != R::Ok) return enumerateResult;
        list.clear();
        made = 0;
        for (const auto& pad : pads) {
            // Detached pads are left out silently, with no entry in creationFailures.
            if (!pad->attached) continue;
            if (pad->createResult != R::Ok) {
                creationFailures.push_back(pad->createResult);
                continue;
            }
            list.push_back(pad);
            if (pad->setUpOk) ++made;
        }
        return R::Ok;
    }
    int CountAttachedPads() override {
        if (countFails) return -1;
        int count = 0;
        for (const auto& pad : pads) count += pad->attached ? 1 : 0;
        return count;
    }
    int PadsMade() const override { return made; }
    void ReleasePads() override {
        ++releases;
        list.clear();
        made = 0;
    }

    R AcquireMouse() override { ++mouseAcquires; return Next(mouseAcquireResults); }
    R AcquireKeyboard() override { ++keyboardAcquires; return Next(keyboardAcquireResults); }
    void UnacquireMouse() override { ++mouseUnacquires; }
    void UnacquireKeyboard() override { ++keyboardUnacquires; }

    R ReadMouse(platform::MouseState& state) override {
        ++mouseReads;
        // A failing read leaves state untouched and keeps the pending dx/dy for the next good
        // read.
        if (mouseRead != R::Ok) return mouseRead;
        state = mouse;
        // Movement is relative: a second read with no new movement answers dx and dy of 0, while
        // the buttons stay as set.
        mouse.dx = mouse.dy = 0;
        return R::Ok;
    }
    R ReadKeyboard(platform::KeyboardState& state) override {
        ++keyboardReads;
        if (keyboardRead != R::Ok) return keyboardRead;
        state = keys;
        return R::Ok;
    }

    std::string TakeText() override {
        std::string typed;
        // Swapping empties text, so each typed character is handed out once.
        typed.swap(text);
        return typed;
    }

    int PadCount() const override { return static_cast<int>(list.size()); }
    bool GetPadGuid(int index, platform::PadGuid& guid) const override {
        FakePad* pad = At(index);
        if (!pad || !pad->infoReadable) return false;
        guid = pad->guid;
        return true;
    }
    // Checks run in this order: an unlisted index fails, an unplugged pad answers InputLost before
    // a failed set-up answers NotAcquired, and only then comes the scripted pollResult.
    R PollPad(int index) override {
        FakePad* pad = At(index);
        if (!pad) return R::Failed;
        if (!pad->attached) return R::InputLost;
        if (!pad->setUpOk) return R::NotAcquired;
        return pad->pollResult;
    }
    R AcquirePad(int index) override {
        FakePad* pad = At(index);
        if (!pad) return R::Failed;
        ++pad->acquires;
        // A queued result wins even for an unplugged pad; attached is consulted only once the
        // queue is empty.
        if (!pad->acquireResults.empty()) return Next(pad->acquireResults);
        return pad->attached ? pad->acquireResult : pad->unpluggedAcquire;
    }
    R ReadPad(int index, platform::PadReading& reading) override {
        FakePad* pad = At(index);
        if (!pad) return R::Failed;
        ++pad->reads;
        if (!pad->attached) return R::InputLost;
        if (!pad->setUpOk) return R::NotAcquired;
        // The caller's reading is overwritten only when the answer is Ok.
        if (pad->readResult != R::Ok) return pad->readResult;
        reading = pad->reading;
        return R::Ok;
    }

private:
    // An empty queue answers Ok, which is what the mouse and keyboard fall back to once their
    // scripted results run out.
    static R Next(std::deque<R>& queue) {
        if (queue.empty()) return R::Ok;
        R result = queue.front();
        queue.pop_front();
        return result;
    }
    FakePad* At(int index) const {
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return list[index].get();
    }

    // The created pads that passed set-up as of the last CreatePads; ReleasePads sets it back to
    // zero.
    int made = 0;
};

}  // namespace fakes
