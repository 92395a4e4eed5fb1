// The particle system in the engine: its template file and what a bad one does, its place among
// the listeners, its update in each frame, the discard at map unload, the particle counter and
// the renderer's particle pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/Renderer.h"
#include "engine/media/SoundManager.h"
#include "frontend/Announcer.h"
#include "frontend/GameFrontEnd.h"
#include "frontend/GuiManager.h"
#include "gameplay/ParticleSystem.h"
#ifdef QUORVEL_COMPUTER_PLAYERS
#include "gameplay/ai/PlayerAIManager.h"
#endif
#include "interfaces/EventRecords.h"
#include "tests/fakes/EngineHarness.h"

namespace {

using fakes::RenderCall;

// Relative to the run folder, where the tests write it and the engine reads it.
const char* const kParticleFile = "data/particles/particles.xml";

// How many lines of the text name the file.
int LinesNaming(const std::string& text, const std::string& name) {
    int count = 0;
    // Counts occurrences, each search starting one character past the last hit; while a log line
    // names the file once, this is the number of lines.
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) ++count;
    return count;
}

// An engine on the fakes in an empty run folder, started once the test has written its files.
fakes::EngineOptions EmptyFolder() {
    // start false holds the engine back until Start, so the test can first write its files into
    // the empty folder.
    return {.input = fakes::Piece::None, .sound = fakes::Piece::None, .copyRunFolder = false, .start = false,
            .frontEnd = false};
}

// Returns the listener's place in the list or -1 when it is absent, so an order check also fails
// for a listener that never joined.
int Index(const std::vector<EventListener*>& listeners, const EventListener* listener) {
    auto found = std::find(listeners.begin(), listeners.end(), listener);
    return found == listeners.end() ? -1 : static_cast<int>(found - listeners.begin());
}

}  // namespace

// --- the template file ---

TEST(ParticleFile, RecordsComeInFileOrderWithTheFileFallBacks) {
    fakes::TempRunFolder folder(false);
    folder.Write(kParticleFile,
                 "<particles>"
                 "<particle type=\"PARTICLE_BIG_EXPLOSION\" image=\"./data/particles/big.png\" width=\"480\" "
                 "height=\"288\" framewidth=\"96\" frameheight=\"96\" fps=\"0\" alpha=\"4278190080\"/>"
                 "<particle type=\"PARTICLE_DUST\" image=\"./dust.png\" width=\"30\" height=\"20\" framewidth=\"0\" "
                 "centerx=\"0\" scalex=\"0\" scaley=\"2.5\" centery=\"3\"/>"
                 "<particle type=\"NO_SUCH_TYPE\"/>"
                 "</particles>");
    GameEngine engine;
    XMLDataLoader loader(engine);
    std::vector<ParticleTemplate> records;
    // One record per particle element, in file order, unknown types included.
    loader.LoadParticles(records);
    ASSERT_EQ(records.size(), 3u);
    const ParticleTemplate& big = records[0];
    EXPECT_EQ(big.type, "PARTICLE_BIG_EXPLOSION");
    EXPECT_EQ(big.image, "./data/particles/big.png");
    EXPECT_EQ(big.framewidth, 96);
    EXPECT_EQ(big.frameheight, 96);
    // centerx and centery fall back to half the frame, 96 / 2 = 48, rather than half the 480 by
    // 288 sheet.
    EXPECT_EQ(big.centerx, 48) << "the middle of a frame, not of the sheet";
    EXPECT_EQ(big.centery, 48);
    EXPECT_EQ(big.scalex, 1.0f);
    // The decimal alpha 4278190080 in the file is 0xFF000000.
    EXPECT_EQ(big.alpha, 0xFF000000u);
    const ParticleTemplate& dust = records[1];
    // framewidth 0 falls back to the width 30 and the missing frameheight to the height 20;
    // centerx 0 falls back to 30 / 2 = 15 while the given centery 3 stays, and scalex 0 becomes 1.
    EXPECT_EQ(dust.framewidth, 30) << "0 is the whole width";
    EXPECT_EQ(dust.frameheight, 20) << "left out is the whole height";
    EXPECT_EQ(dust.centerx, 15);
    EXPECT_EQ(dust.centery, 3);
    EXPECT_EQ(dust.scalex, 1.0f);
    EXPECT_EQ(dust.scaley, 2.5f);
    EXPECT_EQ(dust.alpha, 0u);
    EXPECT_EQ(records[2].type, "NO_SUCH_TYPE") << "the loader keeps it; the particle system skips it";
    EXPECT_EQ(folder.Read("logs/XMLParserLog.txt"), "");
}

TEST(ParticleFile, ABadFileLeavesNoTemplatesOneLogLineAndAGameThatRunsOn) {
    struct Bad {
        const char* what;
        const char* text;  // null: no file
        int logLines;
    };
    const Bad bads[] = {
        {"missing", nullptr, 1},
        {"empty", "", 1},
        {"cut short", "<particles><particle type=\"PARTICLE_DUST\" image=\"./data/particles/dust.png\" wid", 1},
        {"garbage", "\x01\x02 not xml at all <<<", 1},
        {"another root", "<particle type=\"PARTICLE_DUST\" image=\"./x.png\" width=\"8\" height=\"8\"/>", 0},
    };
    for (const Bad& bad : bads) {
        fakes::EngineHarness game(EmptyFolder());
        if (bad.text) game.folder.Write(kParticleFile, bad.text);
        ASSERT_TRUE(game.Start()) << bad.what;
        ParticleSystem& particles = *game.engine.GetParticleSystem();
        // Not one type gets a template, whatever went wrong with the file.
        for (int type = 0; type < kParticleTypeCount; ++type) EXPECT_EQ(particles.GetTemplate(type), nullptr);
        EXPECT_EQ(LinesNaming(game.folder.Read("logs/XMLParserLog.txt"), "particles.xml"), bad.logLines) << bad.what;
        const ConfettiRequest confetti{100, 100, 0.0f, 0.0f};
        // With no templates the burst spawns nothing.
        EventDispatcher::Instance().Broadcast(GameEvent(CONFETTI_BURST, &confetti));
        game.Step(16);
        EXPECT_EQ(particles.GetLiveCount(), 0) << bad.what;
        EXPECT_TRUE(game.sink.shown.empty()) << bad.what << ": no box for a data file";
    }
}

TEST(ParticleFile, ATemplateWithoutItsPictureSpawnsParticlesThatDrawNothing) {
    fakes::EngineHarness game(EmptyFolder());
    game.folder.Write(kParticleFile,
                      "<particles>"
                      "<particle type=\"PARTICLE_DUST\" image=\"./data/particles/none.png\" width=\"16\" height=\"16\"/>"
                      "<particle type=\"PARTICLE_SPARK\" image=\"./data/particles/spark.png\" width=\"8\" height=\"8\"/>"
                      "</particles>");
    game.media.images.images["./data/particles/spark.png"] = fakes::MemoryImageLoader::Solid(8, 8, 0xFFFFFF00);
    ASSERT_TRUE(game.Start());
    GameEngine& engine = game.engine;
    // Hides the cursor, which is otherwise drawn in every frame, so the quads below are the
    // particles' alone.
    engine.GetCursorSprite()->SetTexture(-1);
    ParticleSystem& particles = *engine.GetParticleSystem();
    // The empty run folder has none of the engine's own pictures either; of the particles' only
    // the missing one is named.
    EXPECT_EQ(LinesNaming(game.folder.Read("logs/GameLog.txt"), "./data/particles/"), 1);
    // The picture that failed is logged once, at load; the spark's picture was put in the fake
    // image loader and loads.
    EXPECT_EQ(LinesNaming(game.folder.Read("logs/GameLog.txt"), "Unable to load the image ./data/particles/none.png\n"), 1);
    ASSERT_NE(particles.GetTemplate(PARTICLE_DUST), nullptr);
    // A template whose picture failed keeps texture -1 and is still kept, so its type can still
    // spawn.
    EXPECT_EQ(particles.GetTemplate(PARTICLE_DUST)->GetTexture(), -1);
    ASSERT_NE(particles.GetTemplate(PARTICLE_SPARK), nullptr);
    EXPECT_NE(particles.GetTemplate(PARTICLE_SPARK)->GetTexture(), -1);

    particles.Spawn(PARTICLE_DUST, 2, 50, 50, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    particles.Spawn(PARTICLE_SPARK, 1, 50, 50, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    // Two dust and one spark are live, but only the spark will give a quad.
    EXPECT_EQ(particles.GetLiveCount(), 3);
    engine.GetRenderer()->RenderFrame();
    const std::vector<RenderCall> quads = game.media.render.Quads();
    ASSERT_EQ(quads.size(), 1u) << "only the spark has a picture";
    EXPECT_EQ(quads[0].texture, engine.GetRenderer()->GetTexture(particles.GetTemplate(PARTICLE_SPARK)->GetTexture())
                                    ->texture->Handle());
    EXPECT_TRUE(game.sink.shown.empty());
    // Drawing a textureless particle adds no further log line.
    EXPECT_EQ(LinesNaming(game.folder.Read("logs/GameLog.txt"), "./data/particles/"), 1) << "one line, not one a frame";
}

// --- in the shipped game ---

TEST(EngineParticleOrder, TheListenersRunMenusParticlesSoundComputerPlayersAnnouncer) {
    fakes::EngineHarness game;  // with the game's front end
    auto* frontEnd = dynamic_cast<GameFrontEnd*>(&game.engine.GetFrontEnd());
    ASSERT_NE(frontEnd, nullptr);
    // A copy of the list in call order, taken after the harness has started the engine.
    const std::vector<EventListener*> listeners = EventDispatcher::Instance().Listeners();
    std::vector<const EventListener*> managers = {frontEnd->GetGuiManager(), game.engine.GetParticleSystem(),
                                                  game.engine.GetSoundManager()};
#ifdef QUORVEL_COMPUTER_PLAYERS
    managers.push_back(game.engine.GetAIManager());
#endif
    managers.push_back(frontEnd->GetAnnouncer());
    // last starts at -1, so the first manager must be in the list at all, and each next one must
    // come later than the one before.
    int last = -1;
    for (const EventListener* manager : managers) {
        const int at = Index(listeners, manager);
        EXPECT_GT(at, last) << "listener " << at;
        last = at;
    }
}

class EngineParticles : public ::testing::Test {
protected:
    EngineParticles() {
        engine.GetCursorSprite()->SetTexture(-1);  // the developer build shows it in every frame
        // Every random draw gives 0, so spawned particles and their ages come out the same on
        // every run.
        particles.SetRandomSource([] { return 0; });
    }
    // ms in frames of at most a quarter second: game time moves no faster than that per frame.
    void Wait(int ms) {
        // Wait(1000) is four Step(250) calls; Wait(400) is Step(250) then Step(150).
        for (; ms > 250; ms -= 250) game.Step(250);
        game.Step(ms);
    }

    // Without the game's front end; the other options keep the harness defaults.
    fakes::EngineHarness game{{.frontEnd = false}};
    GameEngine& engine = game.engine;
    ParticleSystem& particles = *game.engine.GetParticleSystem();
};

TEST_F(EngineParticles, EveryEffectHasItsTemplateAndPictureFromTheShippedFile) {
    for (int type = 0; type < kParticleTypeCount; ++type) {
        if (type == PARTICLE_THRUST2 || type == PARTICLE_ROCKET_THRUST) continue;  // nothing makes them
        const Sprite* sprite = particles.GetTemplate(type);
        ASSERT_NE(sprite, nullptr) << type;
        EXPECT_NE(sprite->GetTexture(), -1) << type;
        EXPECT_EQ(sprite->GetFps(), 0) << type << ": the game chooses the frame";
        // The least number of frames each type's sheet must hold; types not named need one.
        const int frames = type == PARTICLE_BIG_EXPLOSION ? 13
                           : type == PARTICLE_BUBBLE_POP  ? 4
                           : type == PARTICLE_CONFETTI    ? 6
                                                          : 1;
        EXPECT_GE(sprite->GetFrameCount(), frames) << type;
    }
    EXPECT_EQ(game.folder.Read("logs/GameLog.txt"), "");
    EXPECT_EQ(game.folder.Read("logs/XMLParserLog.txt"), "");
    EXPECT_EQ(std::count(engine.GetObjects().begin(), engine.GetObjects().end(), particles.GetTemplate(PARTICLE_DUST)),
              0)
        << "the templates are the particle system's, not the object list's";
}

TEST_F(EngineParticles, TheParticleSystemHearsEventsBeforeTheSoundAndLeavesAtShutdown) {
    const std::vector<EventListener*> listeners = EventDispatcher::Instance().Listeners();
    const int at = Index(listeners, &particles);
    ASSERT_GE(at, 0);
    EXPECT_LT(at, Index(listeners, engine.GetSoundManager()));
    game.Shutdown();
    EXPECT_EQ(Index(EventDispatcher::Instance().Listeners(), &particles), -1) << "it leaves with the engine";
    EXPECT_EQ(engine.GetParticleSystem(), nullptr);
}

TEST_F(EngineParticles, AMatchAgesEveryParticleOnGameTimeAndOtherStatesOnlyConfettiOnTheRawClock) {
    ASSERT_EQ(engine.GetGameState(), STATE_IDLE);
    Wait(1000);
    particles.Spawn(PARTICLE_THRUST, 1, 100, 100, 0.0f, 0.0f, 2.0f, 1.0f, 0xFFFFFFFF);
    const ConfettiRequest request{300, 100, 0.0f, 0.0f};
    EventDispatcher::Instance().Broadcast(GameEvent(CONFETTI_BURST, &request));
    game.Step(100);
    // The newest particle comes first, so front() is a piece of the confetti and back() the
    // exhaust; only the confetti lost the 100 ms frame while idle.
    EXPECT_FLOAT_EQ(particles.GetParticles().front().life, 4.9f) << "confetti falls in the menus";
    EXPECT_EQ(particles.GetParticles().back().life, 2.0f) << "the exhaust waits";

    // A running frame counts game time from the last running update: here the load at start-up.
    engine.SetGameState(STATE_RUNNING);
    game.Step(100);
    // Both lost 1.2 s: the last running update was the load at start-up, and 1000 + 100 + 100 ms
    // have passed since, so 2.0 - 1.2 = 0.8 and 4.9 - 1.2 = 3.7.
    EXPECT_FLOAT_EQ(particles.GetParticles().back().life, 0.8f);
    EXPECT_FLOAT_EQ(particles.GetParticles().front().life, 3.7f);
    game.Step(100);
    EXPECT_FLOAT_EQ(particles.GetParticles().back().life, 0.7f);

    // Paused, the raw clock counts from the last update out of a match.
    engine.Pause();
    game.Step(100);
    // The running frame before took the confetti to 3.6; the pause frame counts the raw clock from
    // the idle update, 100 + 100 + 100 ms, so 3.6 - 0.3 = 3.3, while the exhaust stays at 0.7.
    EXPECT_FLOAT_EQ(particles.GetParticles().front().life, 3.3f);
    EXPECT_FLOAT_EQ(particles.GetParticles().back().life, 0.7f);
}

TEST_F(EngineParticles, UnloadingTheMapDiscardsTheLiveParticles) {
    particles.Spawn(PARTICLE_DUST, 5, 100, 100, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    engine.UnloadMap();
    EXPECT_EQ(particles.GetLiveCount(), 5) << "no map, nothing to unload";
    engine.LoadMap("./maps/hangar.png");
    ASSERT_NE(engine.GetMap(), nullptr);
    particles.Spawn(PARTICLE_SMOKE1, 5, 100, 100, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    engine.UnloadMap();
    EXPECT_EQ(particles.GetLiveCount(), 0);
    engine.PurgeRemovedObjects();
}

TEST_F(EngineParticles, TheCounterShowsTheLiveParticles) {
    engine.ToggleParticleCountText();
    Sprite* text = engine.GetObjects().back();
    // Spawned while idle, the exhaust does not age, so all seven are still live a second later.
    particles.Spawn(PARTICLE_THRUST, 7, 100, 100, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);  // waiting in the menus
    Wait(1000);
    EXPECT_EQ(text->GetText(), "7\n");
    particles.Clear();
    Wait(1000);
    EXPECT_EQ(text->GetText(), "0\n");
    engine.ToggleParticleCountText();
}

TEST_F(EngineParticles, EachParticleIsDrawnNewestFirstWithItsPivotOnItsPosition) {
    particles.Spawn(PARTICLE_DUST, 1, 300, 200, 0.0f, 0.0f, 1.0f, 2.0f, 0x80FF4020);
    particles.Spawn(PARTICLE_BIG_EXPLOSION, 1, 500, 400, 0.0f, 0.0f, 0.8f, 0.5f, 0xFFFFFFFF);
    // Half way through its life the explosion shows its middle frame: the frame of an update
    // follows the life left before it.
    engine.SetGameState(STATE_RUNNING);
    // Half of the explosion's 0.8 s life passes in Wait(400); the Step(0) update then picks its
    // frame from the 0.4 s left, the middle of 13 frames numbered 0 to 12, which is 6.
    Wait(400);
    game.Step(0);
    // front() is the explosion, the newest particle, and it is drawn first.
    ASSERT_EQ(particles.GetParticles().front().frame, 6);
    engine.GetRenderer()->RenderFrame();
    const std::vector<RenderCall> quads = game.media.render.Quads();
    ASSERT_EQ(quads.size(), 2u);

    const Sprite& big = *particles.GetTemplate(PARTICLE_BIG_EXPLOSION);
    const RenderCall& first = quads[0];
    EXPECT_EQ(first.texture, engine.GetRenderer()->GetTexture(big.GetTexture())->texture->Handle());
    // Frames run across the sheet in rows: with 5 columns, frame 6 would sit in column 1 of row 1.
    const int columns = big.GetTextureSize().x / big.GetFrameWidth();
    EXPECT_EQ(first.source.left, (6 % columns) * big.GetFrameWidth()) << "frame 6 of the sheet";
    EXPECT_EQ(first.source.top, (6 / columns) * big.GetFrameHeight());
    // m11 equals the 0.5 scale the explosion was spawned with, which with no turn is the whole
    // first entry.
    EXPECT_FLOAT_EQ(first.transform.m11, 0.5f);
    const Vec2i pivot = big.GetPivot();
    // Mapping the pivot through the transform lands on the particle's position, 500 by 400, so the
    // pivot, not the top left corner, sits there.
    EXPECT_NEAR(pivot.x * first.transform.m11 + pivot.y * first.transform.m21 + first.transform.dx, 500.0f, 1e-3f);
    EXPECT_NEAR(pivot.x * first.transform.m12 + pivot.y * first.transform.m22 + first.transform.dy, 400.0f, 1e-3f);

    const Particle& dust = particles.GetParticles().back();
    const RenderCall& second = quads[1];
    const Vec2i dustPivot = particles.GetTemplate(PARTICLE_DUST)->GetPivot();
    EXPECT_EQ(second.colour, dust.colour) << "faded by age from its colour at birth";
    EXPECT_NE(dust.colour, 0x80FF4020u);
    // The length of the first column is the scale however far the quad is turned.
    EXPECT_NEAR(std::hypot(second.transform.m11, second.transform.m12), dust.scale, 1e-4f);
    EXPECT_NEAR(dustPivot.x * second.transform.m11 + dustPivot.y * second.transform.m21 + second.transform.dx,
                dust.position.x, 1e-3f);
    EXPECT_NEAR(dustPivot.x * second.transform.m12 + dustPivot.y * second.transform.m22 + second.transform.dy,
                dust.position.y, 1e-3f);
    // Turned counter-clockwise by its angle, as every sprite is.
    const float turn = std::atan2(second.transform.m12, second.transform.m11);
    // 0.017453292 is pi / 180, turning the angle from degrees into radians; the turn read back
    // from the transform has the opposite sign.
    EXPECT_NEAR(turn, -dust.angle * 0.017453292f, 1e-4f);
}
