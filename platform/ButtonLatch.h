#pragma once
// One key or button as the game reads it: a state once a frame, from a device that tells every
// change as it happens. A tap shorter than a frame would fall between two reads and be lost, so
// the changes since the last read are kept: a press and release between two reads read as down,
// then as up at the next read; a release and press of a held button read as up, then down. A
// read never answers an edge that did not happen, and never more than one edge per read.
namespace platform {

class ButtonLatch {
public:
    // A change as the device tells it.
    void Change(bool down) {
        if (down) {
            pressed_ = true;
        } else {
            released_ = true;
        }
    }

    // The state to answer this read, given the state the device holds now; the changes kept so
    // far are used up.
    bool Read(bool downNow) {
        const bool answer = read_ ? downNow && !released_ : downNow || pressed_;
        read_ = answer;
        pressed_ = released_ = false;
        return answer;
    }

    // Forgets the changes not read yet (the device was let go of, or taken back): whatever
    // happened in between is not the game's. The next read answers the device's state.
    void DropChanges() { pressed_ = released_ = false; }

private:
    bool read_ = false;      // what the last read answered
    bool pressed_ = false;   // pressed since the last read
    bool released_ = false;  // released since the last read
};

}  // namespace platform
