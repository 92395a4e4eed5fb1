#include "gamemodes/glimmerhaul/GlimmerhaulMode.h"

#include <algorithm>

#include "interfaces/BonusType.h"
#include "interfaces/HostInterface.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"

namespace {
const char* const kSettingsFile = "./data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulSettings.xml";
const PuzzleRecords::Format kRecordFormat{"bestscore", "score", "could not init Glimmerhaul data",
                                          "could not save Glimmerhaul data"};
const char* const kTallyScreen = "./data/announcer/TallyScreenScore.xml";
// With more than one player the board of the versus modes, with the coins each player hauled
// in place of the tag match's lives and time, which mean nothing here.
const char* const kVersusScreen = "./data/announcer/EndVsCoins.xml";

constexpr float kFull = 100.0f;
constexpr float kMatchSeconds = 60.0f;
constexpr int kTickMs = 1000;

// The barriers: four frames of 882 x 182 in a column, animated at 20 frames a second.
const char* const kBarrierImage = "./data/gamemodes/puzzles/Glimmerhaul/energybarrierstrip1.png";
constexpr int kBarrierWidth = 882;
constexpr int kBarrierHeight = 728;
constexpr int kBarrierFrameHeight = 182;
constexpr int kBarrierFps = 20;
constexpr int kBarrierPivotX = 441;
constexpr int kBarrierPivotY = 364;
constexpr Vec2i kTopBarrierAt{74, -45};
constexpr Vec2i kBottomBarrierAt{76, 600};
// A wall hit by a ship whose position is in one of these bands wrecks it.
constexpr float kTopBandBelow = 40.0f;
constexpr float kBottomBandAbove = 620.0f;

constexpr float kCoinInterval = 0.5f;  // seconds between two coins, more than
constexpr int kCoinY = 40;

// The coins by a draw of rand() % 7: bronze 0 to 3, silver 4 and 5, gold 6.
struct CoinClass {
    int bonusType;
    float speed;  // pixels per second, downwards
};
CoinClass ClassOf(int draw) {
    if (draw <= 3) return {COIN_BRONZE_BONUS, 50.0f};
    if (draw <= 5) return {COIN_SILVER_BONUS, 80.0f};
    return {COIN_GOLD_BONUS, 120.0f};
}

// Points of a coin of the grade (1 bronze, 2 silver, 3 gold).
int WorthOf(int grade) {
    if (grade == 1) return 1;
    if (grade == 2) return 5;
    return 20;
}
}  // namespace

GlimmerhaulMode::GlimmerhaulMode(HostInterface* host) : DefaultMode(host), records_(kRecordFormat) {
    LoadSettings(kSettingsFile);
    name_.clear();
    // The map's file name is in lower case, unlike its folder.
    mapFile_ = "./data/gamemodes/puzzles/Glimmerhaul/glimmerhaul.png";
    hudFile_ = "./data/gamemodes/puzzles/Glimmerhaul/GlimmerhaulHud.xml";
    hudFile4_ = "./data/gamemodes/puzzles/Glimmerhaul/Glimmerhaul4Hud.xml";
    icon_ = "./data/gamemodes/puzzles/Glimmerhaul/Collect.png";
    iconFocused_ = "./data/gamemodes/puzzles/Glimmerhaul/Collect_On.png";
    startScreen_ = "./data/gamemodes/puzzles/Glimmerhaul/Intro_Collect.xml";
    endScreen_ = kTallyScreen;
    startingLives_ = 1;
    minPlayers_ = 1;
    maxPlayers_ = 4;
    usesLevelSelect_ = false;
    singleList_ = true;
    versusList_ = true;
    topBarrier_ = bottomBarrier_ = -1;
}

void GlimmerhaulMode::LoadSettings(const std::string& file) {
    records_.Load(file, {bestResult_, bestResultName_, goldThreshold_, silverThreshold_, bronzeThreshold_});
}

void GlimmerhaulMode::SaveSettings(const std::string& file) {
    // A best the file already holds is not lost when it cannot be written again: only a change is
    // said to be not kept.
    const SaveAnswer answer = records_.Save(file, bestResult_);
    if (!answer && !records_.Holds(file, bestResult_)) TellIfNotKept(file, answer);
}

void GlimmerhaulMode::StartMatch() {
    winner_ = -1;
    const int players = static_cast<int>(host_->GetPlayerCount());
    endScreen_ = players > 1 ? kVersusScreen : kTallyScreen;

    for (int p = 0; p < players; ++p) {
        const int ship = CreatePlayerShip(p, StartPointOf(p));
        host_->SetPlayerAttr(ATTR_HEALTH, p, kFull);
        host_->SetPlayerAttr(ATTR_FUEL, p, kFull);
        host_->SetPlayerAttr(ATTR_SPECIALS, p, 0.0f);
        host_->SetPlayerAttr(ATTR_SHIP, p, static_cast<float>(ship));
        host_->SetPlayerAttr(ATTR_TIME, p, kMatchSeconds);
        host_->SetPlayerAttr(ATTR_LIVES, p, 0.0f);  // the score
        host_->SetPlayerActive(p, true);
        host_->SetShipFlag(SHIP_PROTECTED, ship, true);
        host_->ResetShipEffects(ship);
    }

    int* barriers[] = {&topBarrier_, &bottomBarrier_};
    const Vec2i places[] = {kTopBarrierAt, kBottomBarrierAt};
    for (int b = 0; b < 2; ++b) {
        stripPosition_ = places[b];
        *barriers[b] = host_->CreateSpriteGrid(LAYER_FG_ANIM, kBarrierImage, kBarrierWidth, kBarrierHeight,
                                               kBarrierWidth, kBarrierFrameHeight, kBarrierFps, stripPosition_.x,
                                               stripPosition_.y, kBarrierPivotX, kBarrierPivotY, 1.0f, 1.0f, 0);
    }

    endShown_ = false;
    matchDecided_ = false;
    previousUpdate_ = lastTick_ = host_->GetGameTime();
    lastCoin_ = 0;
    firstCoinDue_ = true;
}

void GlimmerhaulMode::Update() {
    const int now = host_->GetGameTime();
    // The first coin of a match falls on its first update, however little game time has passed
    // since the process started; the interval counts from there.
    if (firstCoinDue_ || static_cast<float>(now - lastCoin_) / 1000.0f > kCoinInterval) {
        DropCoin();
        lastCoin_ = now;
        firstCoinDue_ = false;
    }

    const int players = static_cast<int>(host_->GetPlayerCount());
    if (now - lastTick_ >= kTickMs && !matchDecided_) {
        for (int p = 0; p < players; ++p) host_->SetPlayerAttr(ATTR_TIME, p, host_->GetPlayerAttr(ATTR_TIME, p) - 1.0f);
        lastTick_ = now;
    }

    for (int p = 0; p < players; ++p) {
        const int ship = ShipOf(p);
        if (host_->GetPlayerAttr(ATTR_HEALTH, p) <= 0.0f) {
            host_->ExplodePlayer(p);
            host_->SetShipFlag(SHIP_PROTECTED, ship, true);
            host_->ResetShipEffects(ship);
            RespawnPlayer(p);
            host_->SetPlayerAttr(ATTR_SPECIALS, p, 0.0f);
        }
        if (host_->GetShipFlag(SHIP_PROTECTED, ship)) UpdateSpawnProtection(ship);
    }

    if (!matchDecided_ && IsMatchOver()) {
        matchDecided_ = true;
        decidedAt_ = now;
        winner_ = HighestScorer();
        for (int p = 0; p < players; ++p) {
            bestResult_ = std::max(bestResult_, static_cast<int>(host_->GetPlayerAttr(ATTR_LIVES, p)));
        }
        SaveSettings(kSettingsFile);
        PostSound(SOUND_PLAYER_RETIRE);
    }
    UpdateEndDelay();
    previousUpdate_ = now;
}

void GlimmerhaulMode::DropCoin() {
    const int x = Random() % 800 + 72;
    const CoinClass coin = ClassOf(Random() % 7);
    const int id = host_->SpawnPowerUpId(coin.bonusType, x, kCoinY, 1.0f, 1.0f, -1);
    host_->SetObjectVector(OBJECT_VECTOR_VELOCITY, id, 0.0f, coin.speed);
    host_->SetObjectValue(OBJECT_VALUE_ROTATION, id, Random() % 360);
    // It falls at once instead of fading in where it appeared.
    host_->SetObjectValue(OBJECT_VALUE_FADE_IN_TIME, id, 0);
}

int GlimmerhaulMode::HighestScorer() {
    int winner = -1;
    int highest = 0;
    for (int p = 0; p < static_cast<int>(host_->GetPlayerCount()); ++p) {
        const int score = static_cast<int>(host_->GetPlayerAttr(ATTR_LIVES, p));
        if (score > highest) {
            highest = score;
            winner = p;
        }
    }
    return winner;
}

bool GlimmerhaulMode::IsMatchOver() { return host_->GetPlayerAttr(ATTR_TIME, 0) <= 0.0f; }

void GlimmerhaulMode::EndMatch() {
    for (int* barrier : {&topBarrier_, &bottomBarrier_}) {
        if (*barrier != -1) host_->RemoveObject(*barrier);
        *barrier = -1;
    }
}

void GlimmerhaulMode::ApplyWallDamage(int shipId) {
    const int ship = host_->GetPlayerOfObject(shipId);
    if (ship == -1) return;
    const float y = host_->GetShipVector(SHIP_VECTOR_POSITION, ship).y;
    // Wrecked: it starts again on the next update.
    if (y < kTopBandBelow || y > kBottomBandAbove) host_->SetPlayerAttr(ATTR_HEALTH, ship, 0.0f);
    DefaultMode::ApplyWallDamage(shipId);
}

void GlimmerhaulMode::OnCoinBonus(int player, int objectId, int grade) {
    if (matchDecided_) return;
    AddToAttribute(ATTR_LIVES, player, WorthOf(grade));
}

const std::string& GlimmerhaulMode::GetTrophyImage() {
    trophyImage_ = PuzzleRecords::TrophyImage(
        PuzzleRecords::AwardFor(bestResult_, goldThreshold_, silverThreshold_, bronzeThreshold_));
    return trophyImage_;
}

const std::string& GlimmerhaulMode::GetAwardImage() {
    const int result = static_cast<int>(host_->GetPlayerAttr(ATTR_LIVES, 0));
    awardImage_ = PuzzleRecords::AwardImage(
        PuzzleRecords::AwardFor(result, goldThreshold_, silverThreshold_, bronzeThreshold_));
    return awardImage_;
}

void GlimmerhaulMode::ResetBestResult() {
    bestResult_ = 0;
    SaveSettings(kSettingsFile);
}
