#include "gamemodes/tutorial/TutorialMode.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "common/GameLog.h"
#include "common/XmlElementReader.h"
#include "common/XmlFile.h"
#include "interfaces/Character.h"
#include "interfaces/GameState.h"
#include "interfaces/HostInterface.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"

namespace {

// Each level's map, display layout and start screen; every level ends on "Level_Done" but the
// last, which ends the course.
struct LevelFiles {
    const char* map;
    const char* hud;
    const char* startScreen;
    const char* endScreen;
};
constexpr LevelFiles kLevelFiles[TutorialMode::kLevels] = {
    {"./data/gamemodes/tut_maps/Hover_blocks.png", "./data/hud/OnePlayerTimedHud.xml",
     "./data/gamemodes/tut_maps/Tutorial_One.xml", "./data/gamemodes/tut_maps/Level_Done.xml"},
    {"./data/gamemodes/tut_maps/tut2.png", "./data/hud/OnePlayerScoreHud.xml",
     "./data/gamemodes/tut_maps/Tutorial_Two.xml", "./data/gamemodes/tut_maps/Level_Done.xml"},
    {"./data/gamemodes/tut_maps/tut3.png", "./data/hud/OnePlayerTimedHud.xml",
     "./data/gamemodes/tut_maps/Tutorial_Three.xml", "./data/gamemodes/tut_maps/Level_Done.xml"},
    {"./data/gamemodes/tut_maps/Hover_blocks.png", "./data/hud/OnePlayerTimedHud.xml",
     "./data/gamemodes/tut_maps/Tutorial_Four.xml", "./data/gamemodes/tut_maps/Level_Done.xml"},
    {"./data/gamemodes/tut_maps/AI_Blocks.png", "./data/hud/OnePlayerTimedHud.xml",
     "./data/gamemodes/tut_maps/Tutorial_Five.xml", "./data/gamemodes/tut_maps/Tutorial_Done.xml"},
};
const char* const kPostMatchMenu = "./data/GUI/menus/postmatch_menu_nochar.xml";

// The hover indicators of level 0: one On and one Off picture per band, each 216 pixels wide.
struct Band {
    const char* on;
    const char* off;
    int indicatorHeight;
    int top;     // top of the indicator
    int height;  // of the band the ship must stay in, which starts the margin below the top
};
constexpr Band kBandTable[TutorialMode::kBands] = {
    {"./data/gamemodes/tut_maps/hover/Hover_Area_Indicator_01_On.png",
     "./data/gamemodes/tut_maps/hover/Hover_Area_Indicator_01_Off.png", 209, 228, 175},
    {"./data/gamemodes/tut_maps/hover/Hover_Area_Indicator_02_On.png",
     "./data/gamemodes/tut_maps/hover/Hover_Area_Indicator_02_Off.png", 179, 480, 145},
    {"./data/gamemodes/tut_maps/hover/Hover_Area_Indicator_03_On.png",
     "./data/gamemodes/tut_maps/hover/Hover_Area_Indicator_03_Off.png", 109, 70, 75},
};
constexpr int kIndicatorWidth = 216;
constexpr std::uint32_t kIndicatorColourKey = 0xFF000000;
constexpr int kBandsGone = 800;  // the band's top once all three are done: below the screen
constexpr int kShipHeight = 31;

constexpr int kHoverLevel = 0;
constexpr int kStarsLevel = 1;
constexpr int kUpsideDownLevel = 3;
constexpr int kTagLevel = 4;

constexpr float kHoverGoal = 10.0f;  // seconds in each band
constexpr float kTagGoal = 3.0f;     // seconds clear of the tag
constexpr int kLives = 15;           // the stars of level 1, counted down on player 1's lives
constexpr float kFull = 100.0f;
constexpr int kTickMs = 1000;
constexpr float kTurnedOver = 180.0f;

// Level 3 starts (and restarts) every ship here, upside down; level 4 holds player 2 here.
constexpr Vec2i kUpsideDownStart{484, 650};
constexpr Vec2i kHeldShip{200, 500};
}  // namespace

TutorialMode::TutorialMode(HostInterface* host) : DefaultMode(host) {
    level_ = 0;
    LoadProgress(kProgressFile);
    name_ = "Tutorial Mode";
    singleList_ = false;
    versusList_ = false;
    minPlayers_ = 1;
    maxPlayers_ = 1;
    usesLevelSelect_ = false;
    endDelay_ = 0.1f;
    mapFile_ = "./data/gamemodes/tut_maps/tut2.png";
    hudFile_ = "./data/gamemodes/tut_maps/tut1hud.xml";
    SetLevelFiles();
}

TutorialMode::~TutorialMode() {
    RemoveHoverIndicators();
    host_->RemoveAllPlayers();
}

// --- files ---

void TutorialMode::SetLevelFiles() {
    if (level_ < 0 || level_ >= kLevels) level_ = 0;
    const LevelFiles& files = kLevelFiles[level_];
    mapFile_ = files.map;
    hudFile_ = files.hud;
    startScreen_ = files.startScreen;
    endScreen_ = files.endScreen;
    postMatchMenu_ = kPostMatchMenu;
}

void TutorialMode::LoadProgress(const std::string& fileName) {
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(fileName));
    if (!file) {
        // A plug-in has no window of its own to put a box on: its messages go to the game log.
        WriteGameLog("could not init tut xml data");
        return;
    }
    // A file that does not load has no root; the parser log already says why.
    const XmlElementReader root(file->GetRoot("mode"));
    if (!root.Exists()) return;
    level_ = 0;
    const std::string completed = root.Child("level").String("completed");
    const std::optional<std::int32_t> value = XmlElementReader::ParseInt(completed);
    // Only 0 to 4 are levels: anything else would run a level with no files and no goal.
    if (!value || *value < 0 || *value >= kLevels) {
        WriteGameLog(fileName + ": level completed=\"" + completed + "\" is no level from 0 to 4; the tutorial starts at level 0");
        return;
    }
    level_ = *value;
}

// --- a level ---

float TutorialMode::Specials() const { return level_ == kTagLevel ? 2.0f : 0.0f; }

Vec2i TutorialMode::StartPoint(int player) {
    if (level_ == kUpsideDownLevel) return kUpsideDownStart;
    if (level_ == kTagLevel && player == 1) return kHeldShip;
    Vec2i start;
    PickShipSpawn(start);
    return start;
}

void TutorialMode::StartMatch() {
    // Player 1 is index 0 only in an empty list: whatever an earlier match left goes first.
    host_->RemoveAllPlayers();
    host_->AddPlayer(BLARF, false);
    if (level_ == kTagLevel) host_->AddPlayer(SAMUI, false);

    goal_ = level_ == kTagLevel ? kTagGoal : kHoverGoal;
    bandsDone_ = 0;
    winner_ = -1;
    starCounter_ = 0;
    starDue_ = false;
    decidedAt_ = 0;
    endShown_ = false;

    const int players = static_cast<int>(host_->GetPlayerCount());
    for (int p = 0; p < players; ++p) {
        const int ship = CreatePlayerShip(p, StartPoint(p));
        host_->SetPlayerAttr(ATTR_HEALTH, p, kFull);
        host_->SetPlayerAttr(ATTR_FUEL, p, kFull);
        host_->SetPlayerAttr(ATTR_SPECIALS, p, Specials());
        host_->SetPlayerAttr(ATTR_SHIP, p, static_cast<float>(ship));
        host_->SetPlayerAttr(ATTR_TIME, p, 0.0f);
        host_->SetPlayerAttr(ATTR_LIVES, p, static_cast<float>(kLives));
        host_->SetPlayerActive(p, true);
        host_->SetShipFlag(SHIP_PROTECTED, ship, true);
        host_->ResetShipEffects(ship);
        if (level_ == kUpsideDownLevel) host_->SetShipFloat(SHIP_FLOAT_HEADING, ship, kTurnedOver);
    }

    if (level_ == kTagLevel) host_->SetIt(0);
    if (level_ == kHoverLevel) {
        hoverBandX_ = 404;
        hoverBandY_ = kBandTable[0].top;
        hoverBandHeight_ = kBandTable[0].height;
        hoverBandMargin_ = 17;
        CreateHoverIndicators();
    }
    if (level_ >= kStarsLevel && level_ <= kUpsideDownLevel) {
        maxPowerUps_ = 1;
        SpawnStar();
    }

    matchDecided_ = false;
    previousUpdate_ = lastTick_ = host_->GetGameTime();
}

void TutorialMode::Update() {
    const int now = host_->GetGameTime();
    const int players = static_cast<int>(host_->GetPlayerCount());

    if (level_ == kHoverLevel) UpdateHoverBand(now);
    if (level_ == kStarsLevel && players > 0) {
        // The bouncy shield stays on all level, without its pictures.
        host_->FireSpecial(0, false);
        host_->SetShipFlag(SHIP_SHOW_EFFECTS, ShipOf(0), false);
    }
    if (level_ == kTagLevel && players > 1) {
        host_->SetShipVector(SHIP_VECTOR_POSITION, ShipOf(1), static_cast<float>(kHeldShip.x),
                             static_cast<float>(kHeldShip.y));
    }

    if (now - lastTick_ >= kTickMs && !matchDecided_) {
        for (int p = 0; p < players; ++p) host_->SetPlayerAttr(ATTR_TIME, p, host_->GetPlayerAttr(ATTR_TIME, p) + 1.0f);
        lastTick_ = now;
    }

    // A wreck costs no life here: the ship comes back and tries again.
    for (int p = 0; p < players; ++p) {
        const int ship = ShipOf(p);
        if (host_->GetPlayerAttr(ATTR_HEALTH, p) <= 0.0f) {
            host_->ExplodePlayer(p);
            host_->SetShipFlag(SHIP_PROTECTED, ship, true);
            host_->ResetShipEffects(ship);
            if (level_ == kUpsideDownLevel) {
                host_->SetShipVector(SHIP_VECTOR_POSITION, ship, static_cast<float>(kUpsideDownStart.x),
                                     static_cast<float>(kUpsideDownStart.y));
                host_->SetShipVector(SHIP_VECTOR_VELOCITY, ship, 0.0f, 0.0f);
                host_->SetShipFloat(SHIP_FLOAT_SPIN, ship, 0.0f);
                host_->SetShipFloat(SHIP_FLOAT_HEADING, ship, kTurnedOver);
                host_->SetPlayerAttr(ATTR_HEALTH, p, kFull);
            } else {
                RespawnPlayer(p);
            }
            host_->SetPlayerAttr(ATTR_SPECIALS, p, Specials());
            if (!matchDecided_) host_->SetPlayerAttr(ATTR_TIME, p, 0.0f);
        }
        if (host_->GetShipFlag(SHIP_PROTECTED, ship)) UpdateSpawnProtection(ship);
    }

    if (level_ == kTagLevel && players > 0 && host_->GetShipFlag(SHIP_IT, ShipOf(0))) {
        host_->SetPlayerAttr(ATTR_TIME, 0, 0.0f);
    }

    if (!matchDecided_ && IsMatchOver()) {
        matchDecided_ = true;
        decidedAt_ = now;
        endShown_ = false;
    }
    UpdateEndDelay();
    previousUpdate_ = now;
}

bool TutorialMode::IsMatchOver() {
    const float t = host_->GetPlayerAttr(ATTR_TIME, 0);
    switch (level_) {
        case kHoverLevel:
            if (t >= goal_) {
                ++bandsDone_;
                host_->SetPlayerAttr(ATTR_TIME, 0, 0.0f);
                if (currentOn_ != -1) host_->SetObjectVisible(OBJECT_VISIBLE, currentOn_, false);
                if (currentOff_ != -1) host_->SetObjectVisible(OBJECT_VISIBLE, currentOff_, false);
                if (bandsDone_ < kBands) {
                    const Band& next = kBandTable[bandsDone_];
                    hoverBandY_ = next.top;
                    hoverBandHeight_ = next.height;
                    currentOn_ = onIndicators_[static_cast<std::size_t>(bandsDone_)];
                    currentOff_ = offIndicators_[static_cast<std::size_t>(bandsDone_)];
                } else {
                    hoverBandY_ = kBandsGone;
                }
                for (int id : {currentOn_, currentOff_}) {
                    if (id != -1) {
                        host_->SetObjectVector(OBJECT_VECTOR_POSITION, id, static_cast<float>(hoverBandX_),
                                               static_cast<float>(hoverBandY_));
                    }
                }
            }
            return bandsDone_ >= kBands;
        case kStarsLevel: return static_cast<int>(host_->GetPlayerAttr(ATTR_LIVES, 0)) <= 0;
        case kTagLevel: return t >= goal_;
        default: return starCounter_ >= 1;
    }
}

bool TutorialMode::NextLevel() {
    ++level_;
    if (level_ >= kLevels) {
        level_ = 0;
        ReloadLevel();
        return false;
    }
    SetLevelFiles();
    return true;
}

void TutorialMode::ReloadLevel() {
    if (level_ == kTagLevel) level_ = 0;
    SetLevelFiles();
}

void TutorialMode::EndMatch() {
    RemoveHoverIndicators();
    host_->RemoveAllPlayers();
}

// --- events and hooks ---

void TutorialMode::OnEvent(const GameEvent& event) {
    if (!IsActive()) return;
    // Keys let go during a pause never arrive: the base lets go of every control then, or the
    // ship would thrust on by itself once the game goes on.
    if (event.kind == GAME_PAUSED) {
        DefaultMode::OnEvent(event);
        return;
    }
    if (host_->GetGameState() != STATE_RUNNING) return;
    if (level_ != kHoverLevel) {
        DefaultMode::OnEvent(event);
        return;
    }
    // Level 0 is about the thrust alone: no turning, no special, no contacts.
    if (host_->GetPlayerCount() < 1.0) return;
    if (event.kind == P1_THRUST_ON && host_->GetPlayerAttr(ATTR_FUEL, 0) > 0.0f) {
        host_->SetShipFlag(SHIP_THRUST, ShipOf(0), true);
    } else if (event.kind == P1_THRUST_OFF) {
        host_->SetShipFlag(SHIP_THRUST, ShipOf(0), false);
    }
}

void TutorialMode::ApplyWallDamage(int shipId) {
    if (level_ <= kStarsLevel) return;
    const int player = host_->GetPlayerOfObject(shipId);
    if (player == -1) return;
    const Vec2 v = host_->GetShipVector(SHIP_VECTOR_VELOCITY, player);
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    host_->SetPlayerAttr(ATTR_HEALTH, player, host_->GetPlayerAttr(ATTR_HEALTH, player) - speed / 100.0f * 3.0f);
}

void TutorialMode::OnStarBonus(int player, int objectId) {
    AddToAttribute(ATTR_LIVES, 0, -1);
    if (level_ > kStarsLevel && level_ <= kUpsideDownLevel) ++starCounter_;
    if (level_ == kStarsLevel) starDue_ = true;
}

void TutorialMode::OnPowerUp(int shipId, int objectId) {
    DefaultMode::OnPowerUp(shipId, objectId);
    // The star just taken has freed its place only now, so the next one may appear anywhere.
    if (starDue_) {
        starDue_ = false;
        SpawnStar();
    }
}

void TutorialMode::PickPowerUpSpawn(PowerUpSpawn& spawn) {
    std::vector<PowerUpSpawn> free;
    for (int k = 0; k < host_->GetPowerUpSpawnCount(); ++k) {
        const PowerUpSpawn point = host_->GetPowerUpSpawnPoint(k);
        if (!point.occupied) free.push_back(point);
    }
    if (free.empty()) {
        spawn = PowerUpSpawn{};
        spawn.id = -1;
        return;
    }
    spawn = free[static_cast<std::size_t>(std::rand()) % free.size()];
}

void TutorialMode::SpawnStar() {
    PowerUpSpawn spawn;
    PickPowerUpSpawn(spawn);
    if (spawn.id != -1) host_->SpawnPowerUpId(spawn.bonusType, spawn.x, spawn.y, 1.0f, 1.0f, spawn.id);
}

// --- the hover bands ---

void TutorialMode::CreateHoverIndicators() {
    RemoveHoverIndicators();
    for (std::size_t b = 0; b < kBands; ++b) {
        const Band& band = kBandTable[b];
        onIndicators_[b] = host_->CreateSprite(LAYER_FG_ANIM, band.on, kIndicatorWidth, band.indicatorHeight,
                                               kIndicatorWidth, 1, hoverBandX_, kBandTable[0].top, 0, 0, 1.0f, 1.0f,
                                               kIndicatorColourKey);
        offIndicators_[b] = host_->CreateSprite(LAYER_FG_ANIM, band.off, kIndicatorWidth, band.indicatorHeight,
                                                kIndicatorWidth, 1, hoverBandX_, kBandTable[0].top, 0, 0, 1.0f, 1.0f,
                                                kIndicatorColourKey);
        host_->SetObjectVisible(OBJECT_VISIBLE, onIndicators_[b], false);
        host_->SetObjectVisible(OBJECT_VISIBLE, offIndicators_[b], b == 0);
    }
    currentOn_ = onIndicators_[0];
    currentOff_ = offIndicators_[0];
}

void TutorialMode::RemoveHoverIndicators() {
    for (std::array<int, kBands>* list : {&onIndicators_, &offIndicators_}) {
        for (int& id : *list) {
            if (id != -1) host_->RemoveObject(id);
            id = -1;
        }
    }
    currentOn_ = -1;
    currentOff_ = -1;
}

bool TutorialMode::IsInHoverBand() {
    if (host_->GetPlayerCount() < 1.0) return false;
    const float y = host_->GetShipVector(SHIP_VECTOR_POSITION, ShipOf(0)).y;
    const float top = static_cast<float>(hoverBandY_ + hoverBandMargin_);
    const float bottom = top + static_cast<float>(hoverBandHeight_);
    return top < y && y + static_cast<float>(kShipHeight) < bottom;
}

void TutorialMode::UpdateHoverBand(int now) {
    if (!host_->IsPlayerActive(0)) return;
    const bool inside = IsInHoverBand();
    if (currentOn_ != -1) host_->SetObjectVisible(OBJECT_VISIBLE, currentOn_, inside);
    if (currentOff_ != -1) host_->SetObjectVisible(OBJECT_VISIBLE, currentOff_, !inside);
    if (inside) {
        if (now - lastTick_ >= kTickMs) {
            host_->SetPlayerAttr(ATTR_TIME, 0, host_->GetPlayerAttr(ATTR_TIME, 0) + 1.0f);
            lastTick_ = now;
        }
        return;
    }
    // The seconds count from the moment the ship is in, and the clock shows 0 all the while it
    // is out: without this the level's own one-second tick would put 1 on the clock now and then.
    host_->SetPlayerAttr(ATTR_TIME, 0, 0.0f);
    lastTick_ = now;
}
