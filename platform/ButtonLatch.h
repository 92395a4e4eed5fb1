#pragma once
// One key or button as the game reads it: a state once a frame, from a device that tells every
// change as it happens. A tap shorter than a frame would fall between two reads and be lost, so
// the changes not read yet are kept and each read answers the next of them: a press and release
// between two reads read as down, then as up at the next read; a held button let go and pressed
// again reads as up, then down; a second tap that begins before the first has been read whole
// follows it, one change a read. A read never answers a change that did not happen; with none
// kept it answers the device's own state.
namespace platform {

class ButtonLatch {
public:
    // A change as the device tells it. A change to the state it is already in (a key's repeat)
    // is none. Beyond the few kept, changes are dropped: a burst of taps cannot delay the
    // button for long, and the reads end on the device's state all the same.
    void Change(bool down) {
        const bool last = pending_ % 2 == 0 ? read_ : !read_;
        if (down == last || pending_ == kMostKept) return;
        ++pending_;
    }

    // The state to answer this read, given the state the device holds now.
    bool Read(bool downNow) {
        if (pending_ > 0) {
            // The kept changes alternate, starting from the state last answered.
            read_ = !read_;
            --pending_;
        } else {
            read_ = downNow;
        }
        return read_;
    }

    // Forgets the changes not read yet (the device was let go of, or taken back): whatever
    // happened in between is not the game's. The next read answers the device's state.
    void DropChanges() { pending_ = 0; }

private:
    static constexpr int kMostKept = 4;  // two whole taps
    bool read_ = false;  // what the last read answered
    int pending_ = 0;    // changes since, not read yet
};

}  // namespace platform
