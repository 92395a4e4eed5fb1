/*
 * Keeps listener pointers in a vector that Broadcast walks by index, while depth_ counts nested
 * broadcasts. A removal during a broadcast nulls its slot and marks the list for compacting. Only
 * the outermost broadcast compacts, so every walk's index stays valid. The count and the copy skip
 * the null holes. EventName builds its name table on its first call.
 */
#include "core/EventDispatcher.h"

#include <algorithm>
#include <cstdio>

EventDispatcher& EventDispatcher::Instance() {
    static EventDispatcher dispatcher;
    return dispatcher;
}

void EventDispatcher::AddListener(EventListener* listener) {
    if (listener) listeners_.push_back(listener);
}

EventListener* EventDispatcher::RemoveListener(EventListener* listener) {
    if (!listener) return nullptr;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return nullptr;
    // Erasing here would shift later entries down by one, so the running walk would skip the
    // listener after the removed one.
    if (depth_ > 0) {
        // A broadcast is walking the list by index: leave a hole rather than shift it.
        *it = nullptr;
        needsCompact_ = true;
    } else {
        listeners_.erase(it);
    }
    return listener;
}

void EventDispatcher::Broadcast(const GameEvent& event) {
    ++depth_;
    // By index, re-reading the size: listeners added during the walk hear the rest of it.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        // Null holes left by removals during this broadcast are passed over.
        if (EventListener* listener = listeners_[i]) listener->OnEvent(event);
    }
    // An inner broadcast that ends leaves the holes, because the outer walk still counts on its
    // index.
    if (--depth_ == 0 && needsCompact_) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
        needsCompact_ = false;
    }
}

int EventDispatcher::ListenerCount() const {
    return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(), [](auto* l) { return l != nullptr; }));
}

std::vector<EventListener*> EventDispatcher::Listeners() const {
    std::vector<EventListener*> live;
    for (EventListener* listener : listeners_) {
        if (listener) live.push_back(listener);
    }
    return live;
}

const char* EventName(int kind) {
    static const char* const kPlayerWords[8] = {"THRUST_ON",       "THRUST_OFF",        "ROTATE_LEFT_ON",
                                                "ROTATE_LEFT_OFF", "ROTATE_RIGHT_ON",   "ROTATE_RIGHT_OFF",
                                                "SPECIAL_ON",      "SPECIAL_OFF"};
    static char names[33][24];
    static bool built = false;
    if (!built) {
        for (int k = 1; k <= 32; ++k) {
            // For example, kind 12 gives player 11 / 8 + 1 = 2 and word 11 % 8 = 3, so the name is
            // "P2_ROTATE_LEFT_OFF". Slot 0 stays unused.
            int player = (k - 1) / 8 + 1;
            std::snprintf(names[k], sizeof names[k], "P%d_%s", player, kPlayerWords[(k - 1) % 8]);
        }
        built = true;
    }
    if (kind == NOEVENT) return "NOEVENT";
    if (kind >= 1 && kind <= 32) return names[kind];
    if (kind == PLAYER_KEYBOARD_INPUT) return "PLAYER_KEYBOARD_INPUT";
    if (kind == PLAYER_MOUSE_INPUT) return "PLAYER_MOUSE_INPUT";
    if (kind == PLAYER_GAMEPAD_INPUT) return "PLAYER_GAMEPAD_INPUT";
    return "Unknowen Event";
}
