// The in-game display on the engine: what a layout builds for the players there are, how the
// bars and texts follow the player records, and how a match builds and clears it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Sprite.h"
#include "engine/GameModeEntry.h"
#include "frontend/GameHud.h"
#include "gamemodes/DefaultMode.h"
#include "interfaces/PlayerAttr.h"
#include "tests/fakes/EngineHarness.h"

namespace {

// One entry of a layout file.
std::string Entry(const std::string& type, int x, int width, const std::string& image = "./data/hud/newhud/health.png",
                  int height = 12) {
    // Builds one hud_image element with coordY fixed at 20, a frame as wide as the picture, and
    // fps and alpha at 0. For example, Entry("TIMER", 200, 88, clock, 24) places the element from
    // x 200 to 288 and from y 20 to 44, which the timer test reads back as its text box.
    return "<hud_image image=\"" + image + "\" coordX=\"" + std::to_string(x) + "\" coordY=\"20\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" framewidth=\"" +
           std::to_string(width) + "\" fps=\"0\" alpha=\"0\" type=\"" + type + "\"/>";
}

// Members are set up in the order they are declared, so the harness f exists before host is bound
// to it and before engineOwn copies its object list. If f were moved below them, both would read
// an engine that is not yet built.
class GameHudTest : public ::testing::Test {
public:
    // Dereferences the front end's display without a check, so it relies on the harness's default
    // set-up, which builds a front end, unlike the engine tests that pass frontEnd = false.
    GameHud& Hud() { return *f.engine.GetFrontEnd().GetGameHud(); }

    // Players with these characters, each flying the ship of its own index.
    void Players(const std::vector<int>& characters) {
        // The count goes in first and then the two attributes for each index. For example,
        // Players({7, 99, 4}) gives three players on ships 0, 1 and 2 with characters 7, 99 and 4,
        // passed as floats because player attributes are floats.
        f.engine.SetPlayerCount(static_cast<int>(characters.size()));
        for (std::size_t p = 0; p < characters.size(); ++p) {
            host.SetPlayerAttr(ATTR_CHARACTER, static_cast<int>(p), static_cast<float>(characters[p]));
            host.SetPlayerAttr(ATTR_SHIP, static_cast<int>(p), static_cast<float>(p));
        }
    }

    // Every test reads this file back as "./data/hud/test.xml", so each Layout call replaces the
    // layout that the next Build will see.
    void Layout(const std::string& entries) { f.folder.Write("data/hud/test.xml", "<hud>" + entries + "</hud>"); }

    // The sprites on the display layer but the engine's own hidden ones (the time font, the
    // power-up templates), which are there from the start.
    std::vector<Sprite*> OnDisplayLayer() const {
        // Keeps the engine's object order, so a test can compare the result with the layout order.
        // Sprites only marked for removal are left out, so Clear is seen here before any purge.
        std::vector<Sprite*> found;
        for (Sprite* sprite : f.engine.GetObjects()) {
            if (sprite->GetLayer() == LAYER_HUD && !sprite->IsRemoved() &&
                std::find(engineOwn.begin(), engineOwn.end(), sprite) == engineOwn.end()) {
                found.push_back(sprite);
            }
        }
        return found;
    }

    // Default harness options, so the engine has a front end whose display the tests drive.
    fakes::EngineHarness f;
    HostInterface& host = f.engine;
    // Taken once, at fixture construction, so sprites the display makes later are never mistaken
    // for the engine's own.
    const std::vector<Sprite*> engineOwn = f.engine.GetObjects();
};

}  // namespace

// Widths are truncated shares of each picture and are clamped at 0 and at the picture's width:
// health 55 of 100 on 200 px gives 110, fuel 50 of 100 on 170 px gives 85, and health 99.9 gives
// 199.8, which becomes 199.
TEST_F(GameHudTest, BarsAreCutToTheirValuesAndNeverPastTheirPictures) {
    Players({0});
    Layout(Entry("HEALTH_BAR", 0, 200) + Entry("FUEL_BAR_REVERSE", 300, 170, "./data/hud/newhud/fuel_R.png", 8) +
           Entry("SPECIAL_BAR", 500, 40, "./data/hud/newhud/specials.png", 17) +
           Entry("HEART_BAR_REVERSE", 600, 42, "./data/hud/newhud/hearts_R.png", 14));
    Hud().Build("./data/hud/test.xml");
    Sprite* health = Hud().GetPlayerSprite(GameHud::HEALTH_BARS, 0);
    Sprite* fuel = Hud().GetPlayerSprite(GameHud::FUEL_BARS, 0);
    Sprite* specials = Hud().GetPlayerSprite(GameHud::SPECIAL_BARS, 0);
    Sprite* hearts = Hud().GetPlayerSprite(GameHud::HEART_BARS, 0);
    ASSERT_TRUE(health && fuel && specials && hearts);

    struct Case {
        float health, fuel;
        int specials, lives;
        int healthWidth, fuelWidth, specialsWidth, heartsWidth;
    };
    // Specials and hearts are cut in whole steps: on the 40 px bar two specials give 34 (17 each)
    // and three would be 51, so they stop at 40; on the 42 px bar each life is 14, so two lives
    // give 28 and twelve give 42. Fuel 0.4 of 170 px is 0.68, which shows nothing.
    const Case kCases[] = {
        {0.0f, 0.0f, 0, 0, 0, 0, 0, 0},                // empty
        {55.0f, 50.0f, 2, 2, 110, 85, 34, 28},          // mid
        {100.0f, 100.0f, 3, 3, 200, 170, 40, 42},      // full: three specials on a 40 px bar are 40
        {150.0f, 1000.0f, 9, 12, 200, 170, 40, 42},    // past full
        {-20.0f, -1.0f, -2, -5, 0, 0, 0, 0},           // below empty
        {99.9f, 0.4f, 1, 1, 199, 0, 17, 14},           // a part of a pixel is none
    };
    for (const Case& c : kCases) {
        // The records as a mode with loose values might leave them; the display takes them as they are.
        PlayerRecord& record = host.GetPlayerRecords()[0];
        // Written straight into the record, bypassing SetPlayerAttr, so nothing bounds the values
        // before the display reads them.
        record.health = c.health;
        record.fuel = c.fuel;
        record.specials = c.specials;
        record.lives = c.lives;
        Hud().Update();
        EXPECT_EQ(health->GetFrameWidth(), c.healthWidth) << "health " << c.health;
        EXPECT_EQ(fuel->GetFrameWidth(), c.fuelWidth) << "fuel " << c.fuel;
        EXPECT_EQ(specials->GetFrameWidth(), c.specialsWidth) << "specials " << c.specials;
        EXPECT_EQ(hearts->GetFrameWidth(), c.heartsWidth) << "lives " << c.lives;
        // A cut bar shows a narrower slice starting at the left of its picture. If it advanced
        // frames instead, it would show other parts of the strip.
        for (Sprite* bar : {health, fuel, specials, hearts}) {
            EXPECT_EQ(bar->GetFrame(), 0) << "a cut bar shows the start of its picture";
            EXPECT_EQ(bar->FrameRect().left, 0);
            EXPECT_EQ(bar->GetFps(), 0) << "and never steps through it";
        }
    }
    EXPECT_EQ(health->GetRotation(), 0.0f);
    // The turn is taken about the middle of the whole picture, not the cut width, so a reversed
    // bar grows from its right-hand end. The fuel picture is 170 by 8, which puts the pivot at 85,
    // 4.
    EXPECT_EQ(fuel->GetRotation(), 180.0f) << "a _REVERSE bar is turned half a turn";
    EXPECT_EQ(hearts->GetRotation(), 180.0f);
    EXPECT_EQ(fuel->GetPivot().x, 85) << "about the middle of its whole picture";
    EXPECT_EQ(fuel->GetPivot().y, 4);
}

TEST_F(GameHudTest, TheTimerShowsMinutesAndSecondsAndTheCounterTheLivesWord) {
    // Minutes have no padding and seconds have two digits: 75 gives 1:15 and 600 gives 10:00. A
    // negative time shows as 0:00.
    const std::pair<int, const char*> kTimes[] = {{0, "0:00"}, {9, "0:09"}, {59, "0:59"}, {75, "1:15"},
                                                  {600, "10:00"}, {3599, "59:59"}, {-4, "0:00"}};
    for (const auto& [seconds, text] : kTimes) EXPECT_EQ(GameHud::TimerText(seconds), text) << seconds;

    Players({0});
    // Both text elements use the same 88 by 24 box, so their text boxes run from y 20 to 20 + 24 =
    // 44 and are 88 wide.
    Layout(Entry("TIMER", 200, 88, "./data/hud/newhud/clock.png", 24) +
           Entry("SCORE_COUNTER", 400, 88, "./data/hud/newhud/clock.png", 24));
    Hud().Build("./data/hud/test.xml");
    Sprite* timer = Hud().GetPlayerSprite(GameHud::TIMERS, 0);
    Sprite* counter = Hud().GetPlayerSprite(GameHud::SCORE_COUNTERS, 0);
    ASSERT_TRUE(timer && counter);
    EXPECT_EQ(timer->GetText(), "0:00") << "the build's \"00:00\" is replaced by its first update";
    EXPECT_EQ(counter->GetText(), "0");
    for (Sprite* text : {timer, counter}) {
        EXPECT_TRUE(text->UsesTimeFont());
        EXPECT_TRUE(text->IsDrawText());
        EXPECT_EQ(text->GetTextColour(), 0xFFFFFFFFu);
        EXPECT_EQ(text->GetTextRect().top, 20);
        EXPECT_EQ(text->GetTextRect().bottom, 44);
        EXPECT_EQ(text->GetTextRect().right - text->GetTextRect().left, 88);
    }
    EXPECT_EQ(timer->GetTextRect().left, 200);

    PlayerRecord& record = host.GetPlayerRecords()[0];
    for (const auto& [seconds, text] : kTimes) {
        // Time and lives get the same number. The timer formats its value, while the counter
        // prints lives as a plain integer, so -4 shows as "-4" where the timer shows 0:00.
        record.time = seconds;
        record.lives = seconds;
        Hud().Update();
        EXPECT_EQ(timer->GetText(), text);
        EXPECT_EQ(counter->GetText(), std::to_string(seconds)) << "a negative score keeps its sign";
        // The timer's box stays where the layout put it, however wide the text gets.
        EXPECT_EQ(timer->GetTextRect().left, 200);
    }
}

// The four-player file has 36 entries, nine for each player, in player order. With two players the
// first 18 entries stay and the later ones are marked for removal, except the portraits.
TEST_F(GameHudTest, TwoPlayersOnTheFourPlayerLayoutKeepTheFirstTwoOfEachKind) {
    Players({0, 5});
    Hud().Build("./data/hud/4playhud.xml");

    const std::vector<HudImage>& layout = Hud().GetLayout();
    ASSERT_EQ(layout.size(), 36u) << "nine entries a player";
    for (GameHud::PlayerList list : {GameHud::HEALTH_BARS, GameHud::FUEL_BARS, GameHud::SPECIAL_BARS,
                                     GameHud::HEART_BARS, GameHud::TIMERS}) {
        EXPECT_EQ(Hud().GetPlayerListSize(list), 2u) << list;
    }
    // The four-player file has no score counter entry at all.
    EXPECT_EQ(Hud().GetPlayerListSize(GameHud::SCORE_COUNTERS), 0u);
    EXPECT_EQ(Hud().GetOverlayCount(), 2);
    EXPECT_EQ(Hud().GetPlayerNumCount(), 2);
    EXPECT_EQ(Hud().GetLabelCount(), 2);

    // The entries of players 3 and 4 are marked and go with the next purge, all but the
    // portraits, which show the file's own picture.
    std::vector<std::string> kept, portraits;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        Sprite* sprite = f.engine.FindObject(layout[i].spriteId);
        ASSERT_NE(sprite, nullptr) << "entry " << i;
        // Index 18 is where player 3's entries begin (9 entries a player times 2 players kept).
        const bool surplus = i >= 18 && layout[i].type != "PROFILE";
        EXPECT_EQ(sprite->IsRemoved(), surplus) << "entry " << i << " " << layout[i].type;
        if (layout[i].type == "PROFILE") portraits.push_back(sprite->GetName());
        if (!surplus) kept.push_back(sprite->GetName());
    }
    // Player 1 (character 0) gets a left picture and player 2 (character 5) a right one. The two
    // empty slots keep the layout's own image.
    EXPECT_EQ(portraits, (std::vector<std::string>{"./data/hud/newhud/left/kitty_L.png",
                                                   "./data/hud/newhud/right/strike_R.png", "./data/hud/newhud/vacant.png",
                                                   "./data/hud/newhud/vacant.png"}));
    EXPECT_EQ(layout[1].image, "./data/hud/newhud/vacant.png") << "the record keeps the file's picture";
    // 18 kept entries plus the two surplus portraits, which stay unmarked, give 20 display
    // sprites.
    EXPECT_EQ(Hud().GetSprites().size(), 20u);

    f.engine.PurgeRemovedObjects();
    std::vector<std::string> shown;
    for (Sprite* sprite : OnDisplayLayer()) shown.push_back(sprite->GetName());
    // After the purge, the display layer holds exactly the kept sprites, in layout order.
    EXPECT_EQ(shown, kept) << "in layout order";
    EXPECT_EQ(f.folder.Read("logs/GameLog.txt"), "") << "every shipped picture loads";
    EXPECT_TRUE(f.sink.shown.empty());
}

TEST_F(GameHudTest, PortraitsFollowTheCharacters) {
    // Characters 0 to 7 index this list. Anything outside it, on either side, gets the same
    // fallback picture.
    const char* const kNames[] = {"kitty", "pete", "gastro", "blarf", "prof", "strike", "samui", "raid"};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(GameHud::PortraitForCharacter(c, true), std::string("./data/hud/newhud/left/") + kNames[c] + "_L.png");
        EXPECT_EQ(GameHud::PortraitForCharacter(c, false), std::string("./data/hud/newhud/right/") + kNames[c] + "_R.png");
    }
    for (int c : {-1, 8, 99}) {
        EXPECT_EQ(GameHud::PortraitForCharacter(c, true), "./data/hud/hud_profiles/racerX_hud.png") << c;
        EXPECT_EQ(GameHud::PortraitForCharacter(c, false), "./data/hud/hud_profiles/racerX_hud.png") << c;
    }

    // The first player's is the left picture, every other player's a right one; one that is no
    // character flies the robot.
    Players({7, 99, 4});
    Layout(Entry("PROFILE", 0, 68, "./data/hud/newhud/vacant.png", 68) +
           Entry("PROFILE", 100, 68, "./data/hud/newhud/vacant.png", 68) +
           Entry("PROFILE", 200, 68, "./data/hud/newhud/vacant.png", 68));
    Hud().Build("./data/hud/test.xml");
    std::vector<std::string> names;
    for (Sprite* sprite : Hud().GetSprites()) {
        names.push_back(sprite->GetName());
        // A texture of -1 means the picture did not load, as the bad-layout test shows.
        EXPECT_NE(sprite->GetTexture(), -1) << sprite->GetName() << " loads";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"./data/hud/newhud/left/raid_L.png", "./data/hud/hud_profiles/racerX_hud.png",
                                               "./data/hud/newhud/right/prof_R.png"}));
}

// Display entries are chosen by ship, not by player index, so each player's values must reach the
// entry of the ship it flies.
TEST_F(GameHudTest, EachPlayersValuesGoToTheEntriesOfItsShip) {
    Players({0, 1});
    host.SetPlayerAttr(ATTR_SHIP, 0, 1.0f);  // player 1 flies ship 1 and player 2 ship 0
    host.SetPlayerAttr(ATTR_SHIP, 1, 0.0f);
    Layout(Entry("HEALTH_BAR", 0, 100) + Entry("HEALTH_BAR", 200, 100) + Entry("TIMER", 400, 88));
    host.SetPlayerAttr(ATTR_HEALTH, 0, 30.0f);
    host.SetPlayerAttr(ATTR_HEALTH, 1, 80.0f);
    host.SetPlayerAttr(ATTR_TIME, 1, 61.0f);
    Hud().Build("./data/hud/test.xml");
    // Ship 0 is flown by the second player, whose health is 80, so the first bar, 100 px wide, is
    // cut to 80. Ship 1's bar shows the first player's 30.
    EXPECT_EQ(Hud().GetPlayerSprite(GameHud::HEALTH_BARS, 0)->GetFrameWidth(), 80);
    EXPECT_EQ(Hud().GetPlayerSprite(GameHud::HEALTH_BARS, 1)->GetFrameWidth(), 30);
    EXPECT_EQ(Hud().GetPlayerSprite(GameHud::TIMERS, 0)->GetText(), "1:01") << "the second player's ship 0";
    EXPECT_EQ(Hud().GetPlayerSprite(GameHud::TIMERS, 1), nullptr) << "one timer in the layout: ship 1 has none";
    // Indexes past the list, or below zero, give null rather than failing.
    EXPECT_EQ(Hud().GetPlayerSprite(GameHud::HEALTH_BARS, 2), nullptr);
    EXPECT_EQ(Hud().GetPlayerSprite(GameHud::HEALTH_BARS, -1), nullptr);
}

TEST_F(GameHudTest, BadLayoutsGiveAMatchWithoutThoseElements) {
    Players({0, 1});
    // A picture that is not there: the element is built without an image and says so once.
    Layout(Entry("HEALTH_BAR", 0, 100, "./data/hud/newhud/nothing.png") + Entry("HEALTH_BAR", 200, 100) +
           Entry("LABEL_1", 0, 296, "./data/hud/newhud/panel_L.png", 84));
    // The missing picture is reported to the log only. The element is still created, without a
    // picture, so the count stays at three.
    Hud().Build("./data/hud/test.xml");
    EXPECT_EQ(Hud().GetSprites().size(), 3u);
    EXPECT_EQ(Hud().GetSprites()[0]->GetTexture(), -1);
    EXPECT_FALSE(Hud().GetSprites()[0]->IsDrawImage());
    EXPECT_EQ(f.folder.Read("logs/GameLog.txt"), "Unable to load the image ./data/hud/newhud/nothing.png\n");
    // Five frames of updates must not report the missing picture again.
    for (int frame = 0; frame < 5; ++frame) f.Step(16);
    EXPECT_EQ(f.folder.Read("logs/GameLog.txt"), "Unable to load the image ./data/hud/newhud/nothing.png\n")
        << "not once a frame";
    EXPECT_TRUE(f.sink.shown.empty());
    Hud().Clear();

    // A layout that does not read: no display, one box for the whole run.
    f.folder.Write("data/hud/test.xml", "<hud><hud_image type=\"TIMER\"");
    // Two builds with the same bad file must raise the message box only once, and must leave no
    // layout and no sprites behind, even after an Update.
    for (int match = 0; match < 2; ++match) {
        Hud().Build("./data/hud/test.xml");
        Hud().Update();
        EXPECT_TRUE(Hud().GetSprites().empty());
        EXPECT_TRUE(Hud().GetLayout().empty());
        Hud().Clear();
    }
    EXPECT_EQ(f.sink.shown, (std::vector<std::pair<std::string, std::string>>{
                                {"xml file not found", "hud xml filename not found"}}));
}

TEST_F(GameHudTest, TheWinnerIsNamedOverTheTopOfTheScreenUntilTheDisplayIsCleared) {
    Players({0, 1, 2});
    // The argument is a zero-based player index and the text counts from one, so 1 names "Player
    // 2".
    Hud().ShowWinner(1);
    ASSERT_EQ(Hud().GetSprites().size(), 1u);
    const Sprite& text = *Hud().GetSprites()[0];
    EXPECT_EQ(text.GetText(), "Player 2 Wins");
    EXPECT_FALSE(text.IsDrawImage());
    EXPECT_TRUE(text.IsDrawText());
    EXPECT_FALSE(text.UsesTimeFont()) << "in the ordinary font";
    // Text goes across the top band of the screen, from 0 to 1000 wide and 0 to 50 high, in white
    // on an opaque black key.
    EXPECT_NE(text.GetFont(), 18);
    EXPECT_EQ(text.GetColourKey(), 0xFF000000u);
    EXPECT_EQ(text.GetTextColour(), 0xFFFFFFFFu);
    EXPECT_EQ(text.GetTextRect().top, 0);
    EXPECT_EQ(text.GetTextRect().bottom, 50);
    EXPECT_EQ(text.GetTextRect().left, 0);
    EXPECT_EQ(text.GetTextRect().right, 1000);

    // With three players, index 3 is past the last player and -1 means no winner, so neither adds
    // a text.
    host.ShowWinner(3);   // the host slot reaches the display; no player 4
    host.ShowWinner(-1);  // no winner
    EXPECT_EQ(Hud().GetSprites().size(), 1u);
    host.ShowWinner(0);
    EXPECT_EQ(Hud().GetSprites().back()->GetText(), "Player 1 Wins");

    // Clear only marks the winner text; the purge is needed before the layer is empty.
    Hud().Clear();
    f.engine.PurgeRemovedObjects();
    EXPECT_TRUE(OnDisplayLayer().empty());
}

TEST_F(GameHudTest, AMatchBuildsTheModesLayoutAfterItsShipsAndClearsItAllAtItsEnd) {
    // The tag match's own rules, with the display counted as the mode sets the match up.
    class CountingMode final : public DefaultMode {
    public:
        CountingMode(GameEngine& engine, GameHudTest& test) : DefaultMode(&engine), test_(test) {}
        // Measures the display before the base mode sets up the match. The start value of 99 makes
        // a missed call show up, and 0 is expected, so the display must not exist yet when the
        // mode starts.
        void StartMatch() override {
            displayBefore = test_.OnDisplayLayer().size();
            DefaultMode::StartMatch();
        }
        // Does not call the base end, so only the display size at the moment the mode ends is
        // recorded. A nonzero count proves the host clears the display after this call, not before
        // it.
        void EndMatch() override { displayAtEnd = test_.OnDisplayLayer().size(); }
        std::size_t displayBefore = 99, displayAtEnd = 0;

    private:
        GameHudTest& test_;
    };
    auto* mode = new CountingMode(f.engine, *this);
    // Registered under a made-up file name, so the engine's own StartMatch and EndMatch route to
    // this mode.
    f.engine.GetModeMap()["./data/gamemodes/Counting.gmd"] = GameModeEntry{mode, nullptr};
    f.engine.SetCurrentMode("./data/gamemodes/Counting.gmd");

    // Covers both layout files and a shrinking player count: fewer than three players use
    // basehud.xml, and three or four use 4playhud.xml.
    for (int players : {2, 4, 3}) {
        Players(std::vector<int>(static_cast<std::size_t>(players), 6));
        f.Step(16);
        // Snapshot taken after a frame has purged anything left over. The end of the match must
        // restore exactly this list.
        const std::vector<Sprite*> before = f.engine.GetObjects();
        f.engine.StartMatch();
        EXPECT_EQ(mode->displayBefore, 0u);
        EXPECT_EQ(Hud().GetLayoutFile(), players < 3 ? "./data/hud/basehud.xml" : "./data/hud/4playhud.xml");
        EXPECT_EQ(Hud().GetPlayerListSize(GameHud::HEALTH_BARS), static_cast<std::size_t>(players));
        // The mode gave every player a full match: full bars, three lives, two specials.
        for (int ship = 0; ship < players; ++ship) {
            const Sprite* health = Hud().GetPlayerSprite(GameHud::HEALTH_BARS, ship);
            ASSERT_NE(health, nullptr);
            // Full health draws the whole picture. Three lives at 14 px give 42 and two specials
            // at 17 px give 34, matching the cuts in the bar test.
            EXPECT_EQ(health->GetFrameWidth(), health->GetTextureSize().x);
            EXPECT_EQ(Hud().GetPlayerSprite(GameHud::HEART_BARS, ship)->GetFrameWidth(), 42);
            EXPECT_EQ(Hud().GetPlayerSprite(GameHud::SPECIAL_BARS, ship)->GetFrameWidth(), 34);
        }
        f.SkipGameTip();
        // 70 frames of 20 ms are 1.4 s of game time, enough for the match clock to have moved at
        // least one second.
        for (int frame = 0; frame < 70; ++frame) f.Step(20);  // a second and a little more
        const int seconds = static_cast<int>(host.GetPlayerAttr(ATTR_TIME, 0));
        EXPECT_GE(seconds, 1) << "the clock counts";
        EXPECT_EQ(Hud().GetPlayerSprite(GameHud::TIMERS, 0)->GetText(), GameHud::TimerText(seconds));

        host.EndMatch();
        EXPECT_GT(mode->displayAtEnd, 0u) << "the display goes after the mode's own end";
        EXPECT_TRUE(OnDisplayLayer().empty()) << "nothing is left on the display layer";
        EXPECT_TRUE(Hud().GetSprites().empty());
        EXPECT_TRUE(Hud().GetLayout().empty());
        // With the display gone, the engine's objects are back to the pre-match list, so a later
        // match starts from the same state.
        EXPECT_EQ(f.engine.GetObjects(), before);
    }
    EXPECT_EQ(f.folder.Read("logs/GameLog.txt").find("Unable to load"), std::string::npos)
        << "every shipped picture loads";
    EXPECT_TRUE(f.sink.shown.empty());
}

#ifdef QUORVEL_DEVELOPER
// Built only with QUORVEL_DEVELOPER, where the layout can be saved after dragging.
TEST_F(GameHudTest, ASavedLayoutKeepsWhereItsPicturesWereDraggedAndTheFilesOwnPortraits) {
    Players({2});
    Layout(Entry("PROFILE", 10, 68, "./data/hud/newhud/vacant.png", 68) + Entry("HEALTH_BAR", 100, 170) +
           Entry("HEALTH_BAR", 300, 170));
    Hud().Build("./data/hud/test.xml");
    // With one player the second health bar is surplus; purging it leaves that entry without a
    // sprite.
    f.engine.PurgeRemovedObjects();  // the second bar has no player
    // Saved coordinates are truncated, so 140.6 and 31.9 are written as 140 and 31.
    Hud().GetPlayerSprite(GameHud::HEALTH_BARS, 0)->SetPosition(140.6f, 31.9f);

    Hud().SaveLayout();

    std::vector<HudImage> saved;
    ASSERT_TRUE(f.engine.GetDataLoader()->LoadHud(saved, "./data/hud/test.xml"));
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].image, "./data/hud/newhud/vacant.png") << "not the player's portrait";
    EXPECT_EQ(saved[0].coordX, 10);
    EXPECT_EQ(saved[1].coordX, 140);
    EXPECT_EQ(saved[1].coordY, 31);
    EXPECT_EQ(saved[1].type, "HEALTH_BAR");
    EXPECT_EQ(saved[2].coordX, 300) << "an entry without a sprite keeps its place";
    EXPECT_EQ(saved[2].coordY, 20);
}
#endif
