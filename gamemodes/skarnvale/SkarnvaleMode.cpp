#include "gamemodes/skarnvale/SkarnvaleMode.h"

#include <algorithm>
#include <cmath>

#include "interfaces/BonusType.h"
#include "interfaces/HostInterface.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"

namespace {
// Skarnvale is a one-player puzzle and stays off the versus list; false would list it there too.
constexpr bool kOnePlayerListOnly = true;

const char* const kSettingsFile = "./data/gamemodes/puzzles/Skarnvale/SkarnvaleSettings.xml";
const PuzzleRecords::Format kRecordFormat{"besttime", "time", "could not init Skarnvale data",
                                          "could not save Skarnvale data"};
const char* const kTallyScreen = "./data/announcer/TallyScreenTime.xml";
const char* const kVersusScreen = "./data/announcer/EndVsGame.xml";

constexpr float kFull = 100.0f;
constexpr float kLives = 30.0f;  // lives play no part in this mode
constexpr int kTickMs = 1000;

// The trapdoor: five frames of 263 x 111 in a row.
const char* const kTrapdoorImage = "./data/gamemodes/puzzles/Skarnvale/trapdoor.png";
constexpr int kTrapdoorWidth = 1315;
constexpr int kTrapdoorHeight = 111;
constexpr int kTrapdoorFrameWidth = 263;
constexpr int kTrapdoorPivotX = 131;
constexpr int kTrapdoorPivotY = 55;
constexpr int kTrapdoorX = 391;
constexpr int kTrapdoorY = 48;

constexpr float kDropInterval = 3.5f;  // seconds between drop checks
constexpr int kMaxBalls = 30;
constexpr int kDropX = 512;            // where a ball comes out of the trapdoor
constexpr int kDropY = 70;

// The field the balls bounce in: the arena above the in-game display.
constexpr float kFieldWidth = 1024.0f;
constexpr float kFieldHeight = 716.0f;

// The classes of deathball by a draw of rand() % 7: small 0 to 3, medium 4 and 5, large 6.
struct BallClass {
    int bonusType;
    float speed;  // pixels per second
};
BallClass ClassOf(int draw) {
    if (draw <= 3) return {DEATHBALL_SMALL_BONUS, 120.0f};
    if (draw <= 5) return {DEATHBALL_MED_BONUS, 60.0f};
    return {DEATHBALL_LARGE_BONUS, 30.0f};
}

// Health a ship loses to a ball of the grade (1 small, 2 medium, 3 large).
int DamageOf(int grade) {
    if (grade == 1) return 10;
    if (grade == 2) return 25;
    return 50;
}
}  // namespace

SkarnvaleMode::SkarnvaleMode(HostInterface* host) : DefaultMode(host), records_(kRecordFormat) {
    LoadSettings(kSettingsFile);
    name_.clear();
    mapFile_ = "./data/gamemodes/puzzles/Skarnvale/Skarnvale.png";
    hudFile_ = "./data/gamemodes/puzzles/Skarnvale/SkarnvaleHud.xml";
    hudFile4_ = "./data/gamemodes/puzzles/Skarnvale/Skarnvale4Hud.xml";
    icon_ = "./data/gamemodes/puzzles/Skarnvale/Avoid.png";
    iconFocused_ = "./data/gamemodes/puzzles/Skarnvale/Avoid_On.png";
    startScreen_ = "./data/gamemodes/puzzles/Skarnvale/Intro_Avoid.xml";
    endScreen_ = kTallyScreen;
    startingLives_ = 1;
    minPlayers_ = 1;
    maxPlayers_ = 4;
    usesLevelSelect_ = false;
    singleList_ = true;
    versusList_ = !kOnePlayerListOnly;
    trapdoor_ = -1;
}

SkarnvaleMode::~SkarnvaleMode() { RemoveTrapdoor(); }

void SkarnvaleMode::LoadSettings(const std::string& file) {
    records_.Load(file, {bestResult_, bestResultName_, goldThreshold_, silverThreshold_, bronzeThreshold_});
}

void SkarnvaleMode::SaveSettings(const std::string& file) {
    // A best the file already holds is not lost when it cannot be written again: only a change is
    // said to be not kept.
    const SaveAnswer answer = records_.Save(file, bestResult_);
    if (!answer && !records_.Holds(file, bestResult_)) TellIfNotKept(file, answer);
}

void SkarnvaleMode::StartMatch() {
    trapdoor_ = -1;
    ballsOut_ = 0;
    winner_ = -1;
    const int players = static_cast<int>(host_->GetPlayerCount());
    endScreen_ = players > 1 ? kVersusScreen : kTallyScreen;

    for (int p = 0; p < players; ++p) {
        const int ship = CreatePlayerShip(p, StartPointOf(p));
        host_->SetPlayerAttr(ATTR_HEALTH, p, kFull);
        host_->SetPlayerAttr(ATTR_FUEL, p, kFull);
        host_->SetPlayerAttr(ATTR_SPECIALS, p, 0.0f);
        host_->SetPlayerAttr(ATTR_SHIP, p, static_cast<float>(ship));
        host_->SetPlayerAttr(ATTR_TIME, p, 0.0f);
        host_->SetPlayerAttr(ATTR_LIVES, p, kLives);
        host_->SetPlayerActive(p, true);
        host_->SetShipFlag(SHIP_PROTECTED, ship, true);
        host_->ResetShipEffects(ship);
    }

    trapdoor_ = host_->CreateSprite(LAYER_FG_ANIM, kTrapdoorImage, kTrapdoorWidth, kTrapdoorHeight, kTrapdoorFrameWidth,
                                    0, kTrapdoorX, kTrapdoorY, kTrapdoorPivotX, kTrapdoorPivotY, 1.0f, 1.0f, 0);
    host_->SetObjectFrame(OBJECT_FRAME_CURRENT, trapdoor_, 0);

    matchDecided_ = false;
    endShown_ = false;
    previousUpdate_ = lastTick_ = host_->GetGameTime();
    lastDrop_ = 0;
    firstDropDue_ = true;
}

int SkarnvaleMode::TrapdoorFrame(float s) {
    if (s < 1.0f) return 2;
    if (s < 1.1f) return 3;
    if (s < 1.2f) return 4;
    if (s < 3.5f) return 0;
    if (s < 3.6f) return 1;
    if (s < 3.7f) return 2;
    return 0;
}

void SkarnvaleMode::Update() {
    const int now = host_->GetGameTime();
    const float sinceDrop = static_cast<float>(now - lastDrop_) / 1000.0f;
    host_->SetObjectFrame(OBJECT_FRAME_CURRENT, trapdoor_, TrapdoorFrame(sinceDrop));
    // The first ball of a match drops on its first update, however little game time has passed
    // since the process started; the interval counts from there.
    if (firstDropDue_ || sinceDrop > kDropInterval) {
        // A drop refused at the cap waits for the next check, like any other.
        if (ballsOut_ < kMaxBalls) DropBall();
        lastDrop_ = now;
        firstDropDue_ = false;
    }

    const int players = static_cast<int>(host_->GetPlayerCount());
    if (now - lastTick_ >= kTickMs && !matchDecided_) {
        for (int p = 0; p < players; ++p) host_->SetPlayerAttr(ATTR_TIME, p, host_->GetPlayerAttr(ATTR_TIME, p) + 1.0f);
        lastTick_ = now;
    }

    for (int p = 0; p < players; ++p) {
        const int ship = ShipOf(p);
        if (host_->GetPlayerAttr(ATTR_HEALTH, p) <= 0.0f && host_->IsPlayerActive(p)) {
            host_->ExplodePlayer(p);
            host_->SetShipFlag(SHIP_PROTECTED, ship, true);
            host_->ResetShipEffects(ship);
            host_->HideShip(ship);
            host_->SetPlayerActive(p, false);
        }
        if (host_->GetShipFlag(SHIP_PROTECTED, ship)) UpdateSpawnProtection(ship);
    }

    if (!matchDecided_ && IsMatchOver()) {
        matchDecided_ = true;
        endShown_ = false;
        decidedAt_ = now;
        bestResult_ = std::max(bestResult_, static_cast<int>(host_->GetPlayerAttr(ATTR_TIME, 0)));
        SaveSettings(kSettingsFile);
        PostSound(SOUND_PLAYER_RETIRE);
    }
    UpdateEndDelay();
    previousUpdate_ = now;
}

void SkarnvaleMode::DropBall() {
    // The direction is drawn before the class.
    Vec2 direction{static_cast<float>(Random() % 30 - 15), static_cast<float>(Random() % 20 + 10)};
    const BallClass ball = ClassOf(Random() % 7);
    Normalise(direction);
    const int id = host_->SpawnPowerUpId(ball.bonusType, kDropX, kDropY, 1.0f, 1.0f, -1);
    // A ball that could not be made is not counted: the cap is of balls in play.
    if (id == -1) return;
    const Vec2 velocity = ScaleVec2(direction, ball.speed);
    host_->SetObjectVector(OBJECT_VECTOR_VELOCITY, id, velocity.x, velocity.y);
    // It flies at once instead of fading in at the trapdoor.
    host_->SetObjectValue(OBJECT_VALUE_FADE_IN_TIME, id, 0);
    ++ballsOut_;
}

bool SkarnvaleMode::IsMatchOver() {
    bool over = true;
    for (int p = 0; p < static_cast<int>(host_->GetPlayerCount()); ++p) {
        if (host_->GetPlayerAttr(ATTR_HEALTH, p) > 0.0f) {
            winner_ = p;
            over = false;
        }
    }
    return over;
}

void SkarnvaleMode::EndMatch() { RemoveTrapdoor(); }

void SkarnvaleMode::RemoveTrapdoor() {
    if (trapdoor_ != -1) host_->RemoveObject(trapdoor_);
    trapdoor_ = -1;
}

void SkarnvaleMode::OnObjectHitWall(int objectId) {
    const Vec2 v = host_->GetObjectVector(OBJECT_VECTOR_VELOCITY, objectId);
    const Vec2 centre = AddVec2(host_->GetObjectVector(OBJECT_VECTOR_POSITION, objectId),
                                host_->GetObjectVector(OBJECT_VECTOR_PIVOT, objectId));
    const float left = centre.x;
    const float right = kFieldWidth - centre.x;
    const float top = centre.y;
    const float bottom = kFieldHeight - centre.y;
    float nearest = left;
    if (right < nearest) nearest = right;
    if (top < nearest) nearest = top;
    if (bottom < nearest) nearest = bottom;
    // Each edge at the nearest distance reflects the ball as it came; where two tie (a corner),
    // the later one in this order wins.
    Vec2 bounced = v;
    if (left == nearest) bounced = {std::fabs(v.x), v.y};
    if (right == nearest) bounced = {-std::fabs(v.x), v.y};
    if (top == nearest) bounced = {v.x, std::fabs(v.y)};
    if (bottom == nearest) bounced = {v.x, -std::fabs(v.y)};
    host_->SetObjectVector(OBJECT_VECTOR_VELOCITY, objectId, bounced.x, bounced.y);
}

void SkarnvaleMode::OnDeathballBonus(int player, int objectId, int grade) {
    const int health = static_cast<int>(host_->GetPlayerAttr(ATTR_HEALTH, player));
    host_->SetPlayerAttr(ATTR_HEALTH, player, static_cast<float>(health - DamageOf(grade)));
    --ballsOut_;
}

const std::string& SkarnvaleMode::GetTrophyImage() {
    trophyImage_ = PuzzleRecords::TrophyImage(
        PuzzleRecords::AwardFor(bestResult_, goldThreshold_, silverThreshold_, bronzeThreshold_));
    return trophyImage_;
}

const std::string& SkarnvaleMode::GetAwardImage() {
    const int result = static_cast<int>(host_->GetPlayerAttr(ATTR_TIME, 0));
    awardImage_ = PuzzleRecords::AwardImage(
        PuzzleRecords::AwardFor(result, goldThreshold_, silverThreshold_, bronzeThreshold_));
    return awardImage_;
}

void SkarnvaleMode::ResetBestResult() {
    bestResult_ = 0;
    SaveSettings(kSettingsFile);
}
