/*
 * Turns a layout file into display sprites and keeps them in step with the player records. Build
 * appends the loader's entries to layout_, makes one engine sprite per new entry and hands
 * per-player kinds to ship indices in file order through lists_, or counts them in the three
 * counters; entries beyond the player count are removed. Update runs every frame and reads the
 * records, cutting bars and rewriting texts through sprites looked up by id. Build adds to what is
 * already there, so a fresh layout needs Clear first, or the earlier entries keep their players'
 * slots.
 */
#include "frontend/GameHud.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "interfaces/PlayerRecord.h"

namespace {

const char* const kPortraitNames[] = {"kitty", "pete", "gastro", "blarf", "prof", "strike", "samui", "raid"};
const char* const kRobotPortrait = "./data/hud/hud_profiles/racerX_hud.png";
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The part of a bar's full width that a value out of 100 fills; what is no number fills none.
std::int64_t FractionWidth(std::int32_t fullWidth, float value) {
    // Example: a full width of 200 and a value of 37.5 give 75. A value of 150 gives 200, and a
    // negative value or NaN fails the next test and gives 0.
    const float width = static_cast<float>(fullWidth) * (value / 100.0f);
    if (!(width > 0.0f)) return 0;
    if (width >= static_cast<float>(fullWidth)) return fullWidth;
    return static_cast<std::int64_t>(width);
}

}  // namespace

GameHud::GameHud(GameEngine& engine) : engine_(engine) {}

GameHud::~GameHud() = default;

// Plain and reversed bars of one kind share a list, so the n-th of either, in file order, belongs
// to ship index n.
GameHud::PlayerList GameHud::ListOf(HudElementType type) {
    switch (type) {
        case HudElementType::HEALTH_BAR:
        case HudElementType::HEALTH_BAR_REVERSE: return HEALTH_BARS;
        case HudElementType::FUEL_BAR:
        case HudElementType::FUEL_BAR_REVERSE: return FUEL_BARS;
        case HudElementType::SPECIAL_BAR:
        case HudElementType::SPECIAL_BAR_REVERSE: return SPECIAL_BARS;
        case HudElementType::HEART_BAR:
        case HudElementType::HEART_BAR_REVERSE: return HEART_BARS;
        case HudElementType::TIMER: return TIMERS;
        case HudElementType::SCORE_COUNTER: return SCORE_COUNTERS;
        default: return PLAYER_LIST_COUNT;
    }
}

// These kinds are held to the player count like the lists, but no entry of them is tied to any
// particular player.
int* GameHud::CountOf(HudElementType type) {
    switch (type) {
        case HudElementType::SPECIAL_BAR_OVERLAY: return &overlayCount_;
        case HudElementType::PLAYER_NUM: return &playerNumCount_;
        case HudElementType::LABEL_1: return &labelCount_;
        default: return nullptr;
    }
}

void GameHud::Build(const std::string& layoutFile) {
    layoutFile_ = layoutFile;
    // Only the entries this call appends, from this index on, are handled, so earlier entries are
    // not made twice.
    const std::size_t first = layout_.size();
    // With no loader nothing is appended, the loop does not run, and only the closing Update
    // happens.
    if (XMLDataLoader* loader = engine_.GetDataLoader()) loader->LoadHud(layout_, layoutFile);
    const std::vector<PlayerRecord>& players = engine_.GetPlayerRecords();
    const float n = static_cast<float>(engine_.GetPlayerCount());
    // Counts the portraits handed out so far; the first player's portrait is the left-hand picture
    // and every later one is the right-hand picture.
    int profiles = 0;

    for (std::size_t r = first; r < layout_.size(); ++r) {
        HudImage& record = layout_[r];
        const HudElementType type = HudElementTypeFromText(record.type);

        // The portrait is the sprite's picture only: the record keeps the file's, which is what
        // stands in beyond the players and what a saved layout must keep.
        std::string image = record.image;
        // Example: with 2 players and 3 PROFILE entries, the first two show character portraits
        // and the third keeps the file's picture. PROFILE is neither listed nor counted, so it is
        // never removed as surplus.
        if (type == HudElementType::PROFILE && n > static_cast<float>(profiles) &&
            static_cast<std::size_t>(profiles) < players.size()) {
            image = PortraitForCharacter(players[static_cast<std::size_t>(profiles)].character, profiles == 0);
            ++profiles;
        }

        // The pivot is the centre of one frame, not of the whole texture.
        Sprite* sprite = engine_.CreateObject(SpriteDef{.image = image,
                                                        .textureWidth = record.width,
                                                        .textureHeight = record.height,
                                                        .frameWidth = record.framewidth,
                                                        .fps = record.fps,
                                                        .position = {record.coordX, record.coordY},
                                                        .pivot = {record.framewidth / 2, record.height / 2},
                                                        .colourKey = record.alpha,
                                                        .layer = LAYER_HUD});
        // The id is recorded before the surplus check, so even an entry whose sprite is removed
        // next still names that sprite.
        record.spriteId = sprite->GetId();

        bool kept = true;
        const PlayerList list = ListOf(type);
        if (list != PLAYER_LIST_COUNT) {
            // Example: with 2 players, a third HEALTH_BAR entry finds a list size of 2, and since
            // 2 > 2 is false, it is removed.
            kept = n > static_cast<float>(lists_[list].size());
            if (kept) lists_[list].push_back(sprite->GetId());
        } else if (int* count = CountOf(type)) {
            kept = n > static_cast<float>(*count);
            if (kept) ++*count;
        }
        if (!kept) {
            // A removed sprite never reaches sprites_, so Clear and GetSprites never see it.
            engine_.RemoveObject(sprite);
            continue;
        }
        sprites_.push_back(sprite->GetId());

        switch (type) {
            case HudElementType::HEALTH_BAR_REVERSE:
            case HudElementType::FUEL_BAR_REVERSE:
            case HudElementType::SPECIAL_BAR_REVERSE:
            // A reversed bar is turned half round and then falls through to take the plain bar's
            // settings.
            case HudElementType::HEART_BAR_REVERSE: sprite->SetRotation(180.0f); [[fallthrough]];
            case HudElementType::HEALTH_BAR:
            case HudElementType::FUEL_BAR:
            case HudElementType::SPECIAL_BAR:
            case HudElementType::HEART_BAR:
                // A bar is one picture cut to length; stepping through "frames" of the cut width
                // would show other parts of the picture.
                sprite->SetFps(0);
                break;
            case HudElementType::TIMER:
            case HudElementType::SCORE_COUNTER: {
                // The text box covers one frame of the entry's area.
                const EdgeRect box{record.coordY, record.coordY + record.height, record.coordX,
                                   record.coordX + record.framewidth};
                // Placeholder text, which the Update at the end of Build replaces straight away.
                sprite->SetText(type == HudElementType::TIMER ? "00:00" : "0", box, kWhite);
                sprite->SetUseTimeFont(true);
                break;
            }
            default: break;
        }
    }
    // Brings every new bar and text to the current values before the first frame shows them.
    Update();
}

void GameHud::SetBarWidth(Sprite& bar, std::int64_t width) {
    const std::int32_t full = bar.GetTextureSize().x;
    // std::max keeps clamp's upper bound no lower than 0, which clamp requires. Example: 3
    // specials × 17 = 51, and on a 40-pixel picture the cut is 40.
    bar.SetFrameWidth(static_cast<std::int32_t>(std::clamp<std::int64_t>(width, 0, std::max(full, 0))));
    // Frame 0 makes the cut show the start of the picture.
    bar.SetFrame(0);
}

void GameHud::Update() {
    for (const PlayerRecord& record : engine_.GetPlayerRecords()) {
        // The record's ship index selects the entry in each list; an index with no entry in a list
        // changes nothing there.
        const int i = record.shipIndex;
        if (Sprite* bar = GetPlayerSprite(HEALTH_BARS, i)) {
            SetBarWidth(*bar, FractionWidth(bar->GetTextureSize().x, record.health));
        }
        if (Sprite* bar = GetPlayerSprite(FUEL_BARS, i)) {
            SetBarWidth(*bar, FractionWidth(bar->GetTextureSize().x, record.fuel));
        }
        if (Sprite* bar = GetPlayerSprite(SPECIAL_BARS, i)) {
            SetBarWidth(*bar, static_cast<std::int64_t>(record.specials) * kSpecialUnit);
        }
        // The lives word is the score in some modes; the bar shows as much of it as fits.
        if (Sprite* bar = GetPlayerSprite(HEART_BARS, i)) {
            // Example: 100 lives × 14 = 1400, which is held to the picture's width.
            SetBarWidth(*bar, static_cast<std::int64_t>(record.lives) * kHeartUnit);
        }
        if (Sprite* timer = GetPlayerSprite(TIMERS, i)) {
            // The text rectangle and colour set in Build are kept; only the words change.
            timer->SetText(TimerText(record.time), timer->GetTextRect(), timer->GetTextColour());
        }
        if (Sprite* counter = GetPlayerSprite(SCORE_COUNTERS, i)) {
            counter->SetText(std::to_string(record.lives), counter->GetTextRect(), counter->GetTextColour());
        }
    }
}

void GameHud::Clear() {
    // Sprites are looked up by id, because the display never holds sprite pointers between calls.
    for (std::int32_t id : sprites_) engine_.RemoveObject(Find(id));
    sprites_.clear();
    for (std::vector<std::int32_t>& list : lists_) list.clear();
    // With the layout emptied, the next Build starts its entries at 0.
    layout_.clear();
    overlayCount_ = 0;
    playerNumCount_ = 0;
    labelCount_ = 0;
}

void GameHud::ShowWinner(int player) {
    // Checked against the number of records, not the player count.
    if (player < 0 || static_cast<std::size_t>(player) >= engine_.GetPlayerRecords().size()) return;
    Sprite* text = engine_.CreateObject(SpriteDef{.colourKey = 0xFF000000, .layer = LAYER_HUD});
    text->SetDrawImage(false);
    // The index is shown counting from 1: player 0 reads "Player 1 Wins".
    text->SetText("Player " + std::to_string(player + 1) + " Wins", EdgeRect{0, 50, 0, 1000}, kWhite);
    // Kept with the display's sprites, so Clear removes it too.
    sprites_.push_back(text->GetId());
}

#ifdef QUORVEL_DEVELOPER
void GameHud::SaveLayout() {
    for (HudImage& record : layout_) {
        // A surplus entry's sprite is gone: it keeps the place the file gave it.
        if (const Sprite* sprite = Find(record.spriteId)) {
            const Vec2i at = sprite->GetPositionInt();
            record.coordX = at.x;
            record.coordY = at.y;
        }
    }
    // Only the positions are updated; the layout is written back to the file it was built from.
    if (XMLDataLoader* loader = engine_.GetDataLoader()) loader->SaveHud(layout_, layoutFile_);
}
#endif

std::string GameHud::PortraitForCharacter(int character, bool left) {
    // Example: -1 and 8 both give the robot's picture.
    if (character < 0 || character >= static_cast<int>(std::size(kPortraitNames))) return kRobotPortrait;
    const std::string name = kPortraitNames[character];
    return left ? "./data/hud/newhud/left/" + name + "_L.png" : "./data/hud/newhud/right/" + name + "_R.png";
}

std::string GameHud::TimerText(std::int32_t seconds) {
    seconds = std::max(seconds, 0);
    const std::int32_t rest = seconds % 60;
    // Example: 75 gives "1:15", 5 gives "0:05", -3 gives "0:00", and 3600 gives "60:00" because
    // minutes are not carried into hours.
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// A negative id gives null without asking the engine.
Sprite* GameHud::Find(std::int32_t objectId) const { return objectId < 0 ? nullptr : engine_.FindObject(objectId); }

std::vector<Sprite*> GameHud::GetSprites() const {
    std::vector<Sprite*> sprites;
    // Ids whose sprite the engine no longer finds are skipped, so the result can be shorter than
    // sprites_.
    for (std::int32_t id : sprites_) {
        if (Sprite* sprite = Find(id)) sprites.push_back(sprite);
    }
    return sprites;
}

Sprite* GameHud::GetPlayerSprite(PlayerList list, int shipIndex) const {
    // A list value outside the enum or a negative index gives null before any array access.
    if (list < 0 || list >= PLAYER_LIST_COUNT || shipIndex < 0) return nullptr;
    const std::vector<std::int32_t>& ids = lists_[list];
    return static_cast<std::size_t>(shipIndex) < ids.size() ? Find(ids[static_cast<std::size_t>(shipIndex)]) : nullptr;
}
