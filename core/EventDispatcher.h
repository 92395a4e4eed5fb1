#pragma once
#include <vector>

#include "interfaces/EventListener.h"

// The one dispatcher of the process. Broadcast is synchronous and re-entrant: a listener may
// broadcast from inside OnEvent, and the inner broadcast reaches everyone before the outer one
// moves on. Listeners may also be added or removed during a broadcast: additions hear the rest
// of it, removals are skipped at once and the list is compacted when the outermost broadcast ends.
class EventDispatcher {
public:
    static EventDispatcher& Instance();
    virtual ~EventDispatcher() = default;

    void AddListener(EventListener* listener);               // appended; no duplicate check
    EventListener* RemoveListener(EventListener* listener);  // the first entry only; null if absent
    void Broadcast(const GameEvent& event);

    int ListenerCount() const;  // live entries, for diagnostics and tests
    // The live entries in order, a double entry twice: what the tests compare before and after.
    std::vector<EventListener*> Listeners() const;

private:
    std::vector<EventListener*> listeners_;
    int depth_ = 0;            // nesting of broadcasts in progress
    bool needsCompact_ = false;
};

// The name of kinds 0 to 35 ("P2_ROTATE_LEFT_OFF"), "Unknowen Event" for any other.
const char* EventName(int kind);
