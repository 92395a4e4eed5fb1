/*
 * Tests the process-wide EventDispatcher. Each Broadcast reaches the listeners in registration
 * order, and a listener added twice hears it twice. RemoveListener drops one entry and returns
 * that pointer, or null when there is none. Recorder writes "name:kind" into a shared log and can
 * run an action on one event kind, which lets a test broadcast again or change the list
 * mid-broadcast. Because the dispatcher is a singleton, TearDown strips every entry of the three
 * recorders so no later test inherits them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"

namespace {

// Records "<name>:<kind>" for every event it hears; optionally runs an action on one kind.
class Recorder final : public EventListener {
public:
    // log_ binds to the fixture's vector. That vector is declared before the recorders, so it
    // already exists when they are constructed.
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void OnEvent(const GameEvent& event) override {
        log_.push_back(name_ + ":" + std::to_string(event.kind));
        // The action runs after this listener's own log line, so any nested broadcast appears
        // after that line.
        if (action && event.kind == actionKind) action();
    }
    int actionKind = -1;
    std::function<void()> action;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class EventDispatcherTest : public ::testing::Test {
protected:
    // RemoveListener takes out one entry per call and returns null once none is left, so the loop
    // clears duplicate entries too.
    void TearDown() override {
        for (Recorder* r : {&a, &b, &c})
            while (dispatcher.RemoveListener(r)) {
            }
    }
    EventDispatcher& dispatcher = EventDispatcher::Instance();
    std::vector<std::string> log;
    Recorder a{"a", log}, b{"b", log}, c{"c", log};
};

}  // namespace

TEST_F(EventDispatcherTest, DeliversInRegistrationOrderAndTwiceToADoubleEntry) {
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&b);
    dispatcher.AddListener(&a);
    dispatcher.Broadcast(GameEvent(GAME_PAUSED));
    EXPECT_EQ(log, (std::vector<std::string>{"a:52", "b:52", "a:52"}));

    log.clear();
    // Only a's first entry goes, which leaves the order b, a.
    EXPECT_EQ(dispatcher.RemoveListener(&a), &a);  // only the first entry goes
    dispatcher.Broadcast(GameEvent(GAME_RESUMED));
    EXPECT_EQ(log, (std::vector<std::string>{"b:53", "a:53"}));
}

TEST_F(EventDispatcherTest, RemovingAnUnknownListenerChangesNothing) {
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&b);
    EXPECT_EQ(dispatcher.RemoveListener(&c), nullptr);
    EXPECT_EQ(dispatcher.RemoveListener(nullptr), nullptr);
    dispatcher.Broadcast(GameEvent(ENGINE_QUIT));
    EXPECT_EQ(log, (std::vector<std::string>{"a:55", "b:55"}));
}

TEST_F(EventDispatcherTest, NestedBroadcastReachesEveryoneBeforeTheOuterMovesOn) {
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&b);
    dispatcher.AddListener(&c);
    // The action fires only on the outer kind, so the nested PLAY_SOUND reaching b does not
    // broadcast again.
    b.actionKind = SHIPS_COLLIDE;
    b.action = [&] { dispatcher.Broadcast(GameEvent(PLAY_SOUND)); };
    dispatcher.Broadcast(GameEvent(SHIPS_COLLIDE));
    EXPECT_EQ(log, (std::vector<std::string>{"a:36", "b:36", "a:48", "b:48", "c:48", "c:36"}));
}

TEST_F(EventDispatcherTest, ListenersChangedDuringABroadcastAreSafe) {
    // a removes c (not yet reached) and adds c again at the end; b removes itself.
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&b);
    dispatcher.AddListener(&c);
    a.actionKind = GAME_PAUSED;
    a.action = [&] {
        dispatcher.RemoveListener(&c);
        dispatcher.AddListener(&c);
    };
    b.actionKind = GAME_PAUSED;
    std::vector<EventListener*> duringTheBroadcast;
    b.action = [&] {
        dispatcher.RemoveListener(&b);
        duringTheBroadcast = dispatcher.Listeners();
    };
    dispatcher.Broadcast(GameEvent(GAME_PAUSED));
    // c hears the event once, although it was removed and added again at the end before being
    // reached. The list then settles to a, c, with b gone.
    EXPECT_EQ(log, (std::vector<std::string>{"a:52", "b:52", "c:52"}));
    EXPECT_EQ(dispatcher.ListenerCount(), 2);
    EXPECT_EQ(duringTheBroadcast, (std::vector<EventListener*>{&a, &c})) << "the holes are not listeners";
    EXPECT_EQ(dispatcher.Listeners(), (std::vector<EventListener*>{&a, &c}));

    log.clear();
    a.action = nullptr;
    dispatcher.Broadcast(GameEvent(GAME_PAUSED));
    EXPECT_EQ(log, (std::vector<std::string>{"a:52", "c:52"}));
}

TEST(GameEventTest, ValueKindsCarryTheirNumberInTheWord) {
    GameEvent died(PLAYER_DIED, std::intptr_t{3});
    EXPECT_EQ(died.Value(), 3);
    int level = 7;
    GameEvent volume(SET_SFX_VOLUME, &level);
    EXPECT_EQ(*volume.Record<int>(), 7);
}

TEST(EventNameTest, NamesKindsZeroToThirtyFive) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "NOEVENT"},           {1, "P1_THRUST_ON"},          {8, "P1_SPECIAL_OFF"},
        {12, "P2_ROTATE_LEFT_OFF"}, {14, "P2_ROTATE_RIGHT_OFF"}, {21, "P3_ROTATE_RIGHT_ON"},  {32, "P4_SPECIAL_OFF"},
        {33, "PLAYER_KEYBOARD_INPUT"}, {34, "PLAYER_MOUSE_INPUT"}, {35, "PLAYER_GAMEPAD_INPUT"},
        {36, "Unknowen Event"},   {-1, "Unknowen Event"},       {59, "Unknowen Event"},
    };
    for (const auto& [kind, name] : cases) EXPECT_EQ(EventName(kind), name) << kind;
}
