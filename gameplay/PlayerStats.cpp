/*
 * Keeps no player data of its own: each call fetches the host's record vector and treats the
 * player number as the index, so removing a player renumbers those after it. GetRecord and ShipAt
 * do the bounds checks. With a bad number, setters do nothing and getters answer zero, false or an
 * empty string. Only health and fuel are clamped, and only they also update a ship's low-health or
 * low-fuel mark.
 */
#include "gameplay/PlayerStats.h"

#include <vector>

#include "gameplay/Ship.h"
#include "interfaces/HostInterface.h"

namespace {
constexpr float kFull = 100.0f;
constexpr float kMaxSpecials = 3.0f;
constexpr float kLowHealth = 30.0f;
constexpr float kLowFuel = 20.0f;

// Into 0..top; a value that is not a number counts as empty.
float Clamp(float value, float top) {
    // Tested in this order so that a NaN, which fails both comparisons, lands on zero: 150 gives
    // 100, -5 gives 0 and 42 stays 42.
    if (value > top) return top;
    if (!(value > 0.0f)) return 0.0f;
    return value;
}
}  // namespace

PlayerStats::PlayerStats(HostInterface* host) : host_(host) {}

PlayerRecord* PlayerStats::GetRecord(std::int32_t player) {
    std::vector<PlayerRecord>& records = host_->GetPlayerRecords();
    // The returned pointer points into the vector itself. AddPlayer may reallocate it, and
    // RemovePlayer or RemoveAllPlayers move or destroy records, so no caller should keep it across
    // those calls.
    if (player < 0 || static_cast<std::size_t>(player) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(player)];
}

Ship* PlayerStats::ShipAt(std::int32_t ship) {
    std::vector<Ship*>& ships = host_->GetShipList();
    if (ship < 0 || static_cast<std::size_t>(ship) >= ships.size()) return nullptr;
    return ships[static_cast<std::size_t>(ship)];
}

// The new player's number is the old count; its fields take PlayerRecord's defaults, not the
// values ResetPlayers gives.
void PlayerStats::AddPlayer() { host_->GetPlayerRecords().push_back(PlayerRecord{}); }

void PlayerStats::RemovePlayer(std::int32_t player) {
    std::vector<PlayerRecord>& records = host_->GetPlayerRecords();
    if (player < 0 || static_cast<std::size_t>(player) >= records.size()) return;
    // Later records move down one: with three players, removing player 1 makes the old player 2
    // player 1.
    records.erase(records.begin() + player);
}

void PlayerStats::RemoveAllPlayers() { host_->GetPlayerRecords().clear(); }

void PlayerStats::ResetPlayers() {
    // Writes the fields directly, so no ship's low marks change; name, character, ship index and
    // computer flag are kept.
    for (PlayerRecord& record : host_->GetPlayerRecords()) {
        record.health = kFull;
        record.fuel = kFull;
        record.specials = 2;
        record.active = true;
        record.lives = 0;
        record.time = 0;
    }
}

void PlayerStats::SetHealth(std::int32_t player, float health) {
    PlayerRecord* record = GetRecord(player);
    if (!record) return;
    // This ship is found through the record's ship index, not through the player number.
    Ship* ship = ShipAt(record->shipIndex);
    // A shield, the boost and the cloak keep the health as it is, healing included.
    if (ship && ship->IsInvulnerable()) return;
    health = Clamp(health, kFull);
    record->health = health;
    // Low only strictly between 0 and 30: 25 sets the mark, while 30 and 0 both clear it.
    if (ship) ship->SetLowHealth(health > 0.0f && health < kLowHealth);
}

float PlayerStats::GetHealth(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record ? record->health : 0.0f;
}

void PlayerStats::SetFuel(std::int32_t player, float fuel) {
    PlayerRecord* record = GetRecord(player);
    if (!record) return;
    // Stored within 0..100. The mark below is set only for 0 < fuel < 20: 15 sets it, while 0 and
    // 20 clear it.
    fuel = Clamp(fuel, kFull);
    record->fuel = fuel;
    // The ship of the same number as the player, as the modes make them.
    if (Ship* ship = ShipAt(player)) ship->SetLowFuel(fuel > 0.0f && fuel < kLowFuel);
}

float PlayerStats::GetFuel(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record ? record->fuel : 0.0f;
}

void PlayerStats::SetSpecials(std::int32_t player, float specials) {
    // Clamped to 0..3, then cut toward zero: 2.7 stores 2, 5 stores 3, and -1 or NaN stores 0.
    if (PlayerRecord* record = GetRecord(player)) record->specials = static_cast<std::int32_t>(Clamp(specials, kMaxSpecials));
}

float PlayerStats::GetSpecials(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record ? static_cast<float>(record->specials) : 0.0f;
}

void PlayerStats::SetShipIndex(std::int32_t player, std::int32_t ship) {
    if (PlayerRecord* record = GetRecord(player)) record->shipIndex = ship;
}

std::int32_t PlayerStats::GetShipIndex(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record ? record->shipIndex : 0;
}

void PlayerStats::SetCharacter(std::int32_t player, std::int32_t character) {
    if (PlayerRecord* record = GetRecord(player)) record->character = character;
}

std::int32_t PlayerStats::GetCharacter(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record ? record->character : 0;
}

void PlayerStats::SetName(std::int32_t player, const std::string& name) {
    if (PlayerRecord* record = GetRecord(player)) record->name = name;
}

std::string PlayerStats::GetName(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record ? record->name : std::string();
}

void PlayerStats::SetTime(std::int32_t player, std::int32_t seconds) {
    if (PlayerRecord* record = GetRecord(player)) record->time = seconds;
}

std::int32_t PlayerStats::GetTime(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record ? record->time : 0;
}

void PlayerStats::SetLives(std::int32_t player, std::int32_t lives) {
    if (PlayerRecord* record = GetRecord(player)) record->lives = lives;
}

std::int32_t PlayerStats::GetLives(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record ? record->lives : 0;
}

void PlayerStats::SetActive(std::int32_t player, bool active) {
    if (PlayerRecord* record = GetRecord(player)) record->active = active;
}

bool PlayerStats::IsActive(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record && record->active;
}

std::int32_t PlayerStats::GetPlayerCount() { return static_cast<std::int32_t>(host_->GetPlayerRecords().size()); }

void PlayerStats::SetComputer(std::int32_t player, bool computer) {
    if (PlayerRecord* record = GetRecord(player)) record->computer = computer;
}

bool PlayerStats::IsComputer(std::int32_t player) {
    const PlayerRecord* record = GetRecord(player);
    return record && record->computer;
}
