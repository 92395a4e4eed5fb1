/*
 * Stands in for the host that the game logic calls, keeping ships, players and sprite objects in
 * plain containers that tests fill and read back. Ships and players are addressed by their index
 * in their vectors, and objects by an id from nextObjectId, which ships draw from too, so ship and
 * object ids never clash. Every event, each sound request included, goes through Broadcast, which
 * appends a copy to events before passing it to the listeners, so tests can read what happened in
 * order. Getters answer zero or empty values for an unknown index and setters ignore it; gameTime
 * is what every time stamp and elapsed time reads.
 */
#include "tests/fakes/FakeHost.h"

#include <algorithm>
#include <cstdlib>

#include "core/DegreeTable.h"
#include "interfaces/HostSelectors.h"
#include "interfaces/PlayerAttr.h"
#include "interfaces/ShipFlag.h"
#include "interfaces/SoundId.h"

namespace fakes {

namespace {
// Negatives are rejected before the cast, so -1 cannot wrap into a huge unsigned index.
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }
}  // namespace

// --- set-up helpers ---

int FakeHost::AddTestPlayer(int character) {
    // Adds a human player; the new one is last, so its index is the size less one.
    AddPlayer(character, false);
    return static_cast<int>(players.size()) - 1;
}

int FakeHost::AddTestShip(float x, float y) {
    // CreateShip takes an int position, so the float position is written after creation to keep
    // fractions such as 10.5.
    const int ship = CreateShip(0, 53, 31, 53, 0, 0, 0, 26, 15, 1.0f, 1.0f, 0xFF000001);
    ships[static_cast<std::size_t>(ship)].position = {x, y};
    return ship;
}

int FakeHost::AddTestPowerUp(int bonusType, float x, float y) {
    // The floats are truncated toward zero, and a spawnId of -1 ties the power-up to no spawn
    // point; the answer is -1 when the type is not allowed.
    return SpawnPowerUpId(bonusType, static_cast<int>(x), static_cast<int>(y), 1.0f, 1.0f, -1);
}

FakeObject* FakeHost::Object(int objectId) {
    auto it = objects.find(objectId);
    // Objects flagged removed are still found; only an id that was never made gives null.
    return it == objects.end() ? nullptr : &it->second;
}

std::vector<int> FakeHost::SoundsPlayed() const {
    std::vector<int> sounds;
    for (const RecordedEvent& e : events) {
        // Stop requests (play false) are skipped, so the list holds the sounds started, in
        // broadcast order.
        if (e.kind == PLAY_SOUND && e.sound.play) sounds.push_back(e.sound.soundId);
    }
    return sounds;
}

int FakeHost::CountEvents(int kind) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [kind](const RecordedEvent& e) {
        return e.kind == kind;
    }));
}

FakeShip* FakeHost::ShipAt(int ship) {
    return InRange(ship, ships.size()) ? &ships[static_cast<std::size_t>(ship)] : nullptr;
}

PlayerRecord* FakeHost::PlayerAt(int player) {
    return InRange(player, players.size()) ? &players[static_cast<std::size_t>(player)] : nullptr;
}

void FakeHost::PostSound(int soundId, bool play, bool loop) {
    // The request lives on the stack only for this call; Broadcast copies it into the record
    // before returning.
    const SoundRequest request{static_cast<std::uint8_t>(play), static_cast<std::uint8_t>(loop), -1.0f, soundId};
    const GameEvent event(PLAY_SOUND, &request);
    Broadcast(&event);
}

// --- objects ---

int FakeHost::MakeObject(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight,
                         int frameWidth, int frameHeight, int fps, int x, int y, int pivotX, int pivotY, float scaleX,
                         float scaleY, std::uint32_t colourKey) {
    FakeObject object;
    object.layer = layer;
    object.image = image;
    object.textureWidth = textureWidth;
    object.textureHeight = textureHeight;
    object.frameWidth = frameWidth;
    object.frameHeight = frameHeight;
    object.fps = fps;
    object.position = {static_cast<float>(x), static_cast<float>(y)};
    object.pivot = {pivotX, pivotY};
    object.scale = {scaleX, scaleY};
    object.colourKey = colourKey;
    // Ids only grow and are never reused, even after removal.
    const int id = nextObjectId++;
    objects[id] = object;
    return id;
}

int FakeHost::CreateShip(int character, int textureWidth, int textureHeight, int frameWidth, int fps, int x, int y,
                         int pivotX, int pivotY, float scaleX, float scaleY, std::uint32_t colourKey) {
    FakeShip ship;
    // The ship takes an object id but gets no entry in objects, so Object on that id gives null;
    // GetPlayerOfObject maps the id back to the ship index. Only character, position and pivot are
    // stored.
    ship.objectId = nextObjectId++;
    ship.character = character;
    ship.position = {static_cast<float>(x), static_cast<float>(y)};
    ship.pivot = {pivotX, pivotY};
    ships.push_back(ship);
    return static_cast<int>(ships.size()) - 1;
}

int FakeHost::CreateSpriteGrid(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight,
                               int frameWidth, int frameHeight, int fps, int x, int y, int pivotX, int pivotY,
                               float scaleX, float scaleY, std::uint32_t colourKey) {
    return MakeObject(layer, image, textureWidth, textureHeight, frameWidth, frameHeight, fps, x, y, pivotX, pivotY,
                      scaleX, scaleY, colourKey);
}

int FakeHost::CreateSprite(SpriteLayer layer, const std::string& image, int textureWidth, int textureHeight,
                           int frameWidth, int fps, int x, int y, int pivotX, int pivotY, float scaleX, float scaleY,
                           std::uint32_t colourKey) {
    // A single-row sprite: the frame height is the texture height.
    return MakeObject(layer, image, textureWidth, textureHeight, frameWidth, textureHeight, fps, x, y, pivotX, pivotY,
                      scaleX, scaleY, colourKey);
}

// Player records keep their shipIndex, and the object ids of the cleared ships are not handed out
// again.
void FakeHost::RemoveAllShips() { ships.clear(); }

PowerUp* FakeHost::SpawnPowerUp(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) {
    SpawnPowerUpId(bonusType, x, y, scaleX, scaleY, spawnId);
    return nullptr;
}

int FakeHost::SpawnPowerUpId(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) {
    // An empty powerUpTypesDefined allows every type; otherwise a type missing from the list makes
    // no object. With {2, 5}, type 3 gives -1.
    if (!powerUpTypesDefined.empty() &&
        std::find(powerUpTypesDefined.begin(), powerUpTypesDefined.end(), bonusType) == powerUpTypesDefined.end()) {
        return -1;
    }
    const int id = MakeObject(LAYER_POWERUP, "", 0, 0, 0, 0, 0, x, y, 0, 0, scaleX, scaleY, 0);
    FakeObject& object = objects[id];
    object.bonusType = bonusType;
    object.spawnId = spawnId;
    // A new power-up starts with a fade-in of 1.5, which SetObjectValue can change, for power-ups
    // only.
    object.fadeInTime = 1.5f;
    for (PowerUpSpawn& spawn : powerUpSpawns) {
        // Every spawn point with the given id is marked occupied; an id of -1 never marks one.
        if (spawnId != -1 && spawn.id == spawnId) spawn.occupied = 1;
    }
    return id;
}

int FakeHost::GetPlayerOfObject(int objectId) {
    // The answer is a ship index, or -1 for an id that belongs to no ship.
    for (std::size_t i = 0; i < ships.size(); ++i) {
        if (ships[i].objectId == objectId) return static_cast<int>(i);
    }
    return -1;
}

void FakeHost::DestroyObject(int objectId) {
    FakeObject* object = Object(objectId);
    if (!object) return;
    for (PowerUpSpawn& spawn : powerUpSpawns) {
        // Frees the spawn point the power-up held, so that another may spawn there.
        if (object->spawnId != -1 && spawn.id == object->spawnId) spawn.occupied = 0;
    }
    const GameEvent event(OBJECT_REMOVED, static_cast<std::intptr_t>(objectId));
    // Listeners hear OBJECT_REMOVED before the removed flag is set, so the object still reads as
    // present during their callbacks. Destroying an object already removed broadcasts again.
    Broadcast(&event);
    object->removed = true;
}

void FakeHost::RemoveObject(int objectId) {
    // A silent removal: no event is sent and no spawn point is freed.
    if (FakeObject* object = Object(objectId)) object->removed = true;
}

// --- players ---

void FakeHost::SetIt(int player) {
    // Every call is recorded, even for an unknown player, who then leaves no ship marked IT.
    itCalls.push_back(player);
    // Clearing goes through SetShipFlag, so every ship's sinceIt and itChangedAt restart, not only
    // those of the new holder.
    for (std::size_t s = 0; s < ships.size(); ++s) SetShipFlag(SHIP_IT, static_cast<int>(s), false);
    if (PlayerRecord* record = PlayerAt(player)) SetShipFlag(SHIP_IT, record->shipIndex, true);
}

void FakeHost::HideShip(int ship) {
    if (FakeShip* s = ShipAt(ship)) s->hidden = true;
}

void FakeHost::ExplodePlayer(int player) {
    // An unknown player gets neither the record nor the events; a known one produces PLAYER_DIED
    // and then the explosion sound, in that order.
    if (!PlayerAt(player)) return;
    explodedPlayers.push_back(player);
    const GameEvent died(PLAYER_DIED, static_cast<std::intptr_t>(player));
    Broadcast(&died);
    PostSound(SOUND_EXPLODE);
}

void FakeHost::ResetShipEffects(int ship) {
    FakeShip* s = ShipAt(ship);
    if (!s) return;
    // Stamping now makes SHIP_INT_SINCE_RESPAWN read 0 until gameTime moves.
    s->respawnStamp = gameTime;
    s->frozenFor = 0.0f;
    s->bounce = 0.0f;
}

float FakeHost::GetPlayerAttr(int attribute, int player) {
    const PlayerRecord* record = PlayerAt(player);
    if (!record) return 0.0f;
    // Every attribute comes back as a float, counts included; an unknown attribute reads 0.
    switch (attribute) {
        case ATTR_HEALTH: return record->health;
        case ATTR_FUEL: return record->fuel;
        case ATTR_SPECIALS: return static_cast<float>(record->specials);
        case ATTR_SHIP: return static_cast<float>(record->shipIndex);
        case ATTR_CHARACTER: return static_cast<float>(record->character);
        case ATTR_TIME: return static_cast<float>(record->time);
        case ATTR_LIVES: return static_cast<float>(record->lives);
        default: return 0.0f;
    }
}

void FakeHost::SetPlayerAttr(int attribute, int player, float value) {
    PlayerRecord* record = PlayerAt(player);
    if (!record) return;
    switch (attribute) {
        // Health and fuel are clamped to 0..100, and specials to 0..3 after truncation: 4.7
        // becomes 4 and then 3, and -0.5 becomes 0. Ship, character, time and lives are stored
        // unchecked.
        case ATTR_HEALTH: record->health = std::clamp(value, 0.0f, 100.0f); break;
        case ATTR_FUEL: record->fuel = std::clamp(value, 0.0f, 100.0f); break;
        case ATTR_SPECIALS: record->specials = std::clamp(static_cast<int>(value), 0, 3); break;
        case ATTR_SHIP: record->shipIndex = static_cast<int>(value); break;
        case ATTR_CHARACTER: record->character = static_cast<int>(value); break;
        case ATTR_TIME: record->time = static_cast<int>(value); break;
        case ATTR_LIVES: record->lives = static_cast<int>(value); break;
        default: break;
    }
}

std::string FakeHost::GetPlayerName(int player) {
    const PlayerRecord* record = PlayerAt(player);
    return record ? record->name : std::string();
}

void FakeHost::SetPlayerName(int player, const std::string& name) {
    if (PlayerRecord* record = PlayerAt(player)) record->name = name;
}

bool FakeHost::IsPlayerActive(int player) {
    const PlayerRecord* record = PlayerAt(player);
    return record && record->active;
}

void FakeHost::SetPlayerActive(int player, bool active) {
    PlayerRecord* record = PlayerAt(player);
    if (!record) return;
    record->active = active;
    // The retire sound plays on every deactivation, even of a player already inactive.
    if (!active) PostSound(SOUND_PLAYER_RETIRE);
}

PlayerRecord* FakeHost::GetPlayerRecord(int player) { return PlayerAt(player); }

void FakeHost::AddPlayer(int character, bool computer) {
    PlayerRecord record;
    // Character 8 is replaced by a draw of 0..7 from the process generator, which
    // EngineHarness::Start seeds with a fixed value, so the draw repeats from run to run.
    record.character = character == 8 ? std::rand() % 8 : character;
    record.computer = computer;
    players.push_back(record);
}

bool FakeHost::FireSpecial(int player, bool sound) {
    // With fireSpecialAnswer false, the call fails and nothing is recorded or played.
    if (!PlayerAt(player) || !fireSpecialAnswer) return false;
    specialsFired.push_back(player);
    if (sound) PostSound(SOUND_SPEC_FIRE);
    return true;
}

// --- ship properties ---

Vec2 FakeHost::GetShipVector(int selector, int ship) {
    const FakeShip* s = ShipAt(ship);
    if (!s) return {};
    switch (selector) {
        case SHIP_VECTOR_VELOCITY: return s->velocity;
        case SHIP_VECTOR_EXTRA: return s->extraVector;
        case SHIP_VECTOR_POSITION: return s->position;
        // The pivot is stored as ints and converted on the way out.
        case SHIP_VECTOR_PIVOT: return {static_cast<float>(s->pivot.x), static_cast<float>(s->pivot.y)};
        case SHIP_VECTOR_CONTACT_POINT: return s->contactPoint;
        default: return {};
    }
}

void FakeHost::SetShipVector(int selector, int ship, float x, float y) {
    FakeShip* s = ShipAt(ship);
    if (!s) return;
    // Pivot and contact point cannot be set through here; any other selector is ignored.
    switch (selector) {
        case SHIP_VECTOR_VELOCITY: s->velocity = {x, y}; break;
        case SHIP_VECTOR_EXTRA: s->extraVector = {x, y}; break;
        case SHIP_VECTOR_POSITION: s->position = {x, y}; break;
        default: break;
    }
}

float FakeHost::GetShipFloat(int selector, int ship) {
    const FakeShip* s = ShipAt(ship);
    if (!s) return 0.0f;
    switch (selector) {
        case SHIP_FLOAT_HEADING: return s->heading;
        case SHIP_FLOAT_EXTRA: return s->extraFloat;
        case SHIP_FLOAT_SPIN: return s->spin;
        case SHIP_FLOAT_SINCE_HIT: return s->sinceHit;
        // Seconds since the IT flag last changed are added to sinceIt: an itChangedAt of 1000 and
        // a gameTime of 3500 give sinceIt plus 2.5.
        case SHIP_FLOAT_SINCE_IT: return s->sinceIt + static_cast<float>(gameTime - s->itChangedAt) / 1000.0f;
        case SHIP_FLOAT_BOUNCE: return s->bounce;
        default: return 0.0f;
    }
}

void FakeHost::SetShipFloat(int selector, int ship, float value) {
    FakeShip* s = ShipAt(ship);
    if (!s) return;
    switch (selector) {
        // The heading is truncated toward zero to whole degrees: 90.7 becomes 90 and -3.9 becomes
        // -3.
        case SHIP_FLOAT_HEADING: s->heading = static_cast<float>(static_cast<int>(value)); break;
        case SHIP_FLOAT_EXTRA: s->extraFloat = value; break;
        case SHIP_FLOAT_SPIN: s->spin = value; break;
        default: break;
    }
}

bool FakeHost::GetShipFlag(int flag, int ship) {
    const FakeShip* s = ShipAt(ship);
    // Flags outside SHIP_THRUST..SHIP_PROTECTED read false.
    return s && flag >= SHIP_THRUST && flag <= SHIP_PROTECTED && s->flags[flag];
}

void FakeHost::SetShipFlag(int flag, int ship, bool on) {
    FakeShip* s = ShipAt(ship);
    // Flags outside SHIP_THRUST..SHIP_SHOW_EFFECTS are ignored.
    if (!s || flag < SHIP_THRUST || flag > SHIP_SHOW_EFFECTS) return;
    s->flags[flag] = on;
    // Any write of SHIP_IT, on or off, restarts the IT timer at gameTime.
    if (flag == SHIP_IT) {
        s->sinceIt = 0.0f;
        s->itChangedAt = gameTime;
    }
    if (flag == SHIP_THRUST) {
        // thrustStart holds the gameTime of the last switch on, and 0 while the flag is off.
        s->thrustStart = on ? gameTime : 0;
        // Sounds follow only in STATE_RUNNING: switching on starts a looping thrust, and switching
        // off stops it and plays the end sound. Setting the flag when it is already on posts the
        // loop again.
        if (state == STATE_RUNNING) {
            if (on) {
                PostSound(SOUND_THRUST, true, true);
            } else {
                PostSound(SOUND_THRUST, false, false);
                PostSound(SOUND_THRUST_END);
            }
        }
    }
}

int FakeHost::GetShipInt(int selector, int ship) {
    const FakeShip* s = ShipAt(ship);
    if (!s) return 0;
    switch (selector) {
        case SHIP_INT_THRUST_START: return s->thrustStart;
        case SHIP_INT_SINCE_RESPAWN:
        // Both respawn selectors read the same time elapsed since respawnStamp.
        case SHIP_INT_SINCE_RESPAWN_2: return gameTime - s->respawnStamp;
        default: return 0;
    }
}

// Answers a for a known ship and the ship count otherwise.
int FakeHost::Reserved35(int a, int ship, int c) { return ShipAt(ship) ? a : static_cast<int>(ships.size()); }

void FakeHost::StampRespawnTime(int ship) {
    if (FakeShip* s = ShipAt(ship)) s->respawnStamp = gameTime;
}

std::uint32_t FakeHost::GetShipColour(int ship) {
    const FakeShip* s = ShipAt(ship);
    return s ? s->colour : 0;
}

void FakeHost::SetShipColour(int ship, std::uint32_t argb) {
    if (FakeShip* s = ShipAt(ship)) s->colour = argb;
}

void FakeHost::SetZeroGravity(bool on, float seconds) {
    // Every ship present now gets the same setting; ships created later keep their default.
    for (FakeShip& s : ships) s.zeroGravity = on;
}

void FakeHost::FreezeShip(int ship, float seconds) {
    FakeShip* s = ShipAt(ship);
    if (!s) return;
    // Freezing also drops velocity and spin to zero.
    s->frozenFor = seconds;
    s->velocity = {};
    s->spin = 0.0f;
}

ContactGrid FakeHost::CopyContactGrid(int ship) {
    const FakeShip* s = ShipAt(ship);
    return s ? s->contactGrid : ContactGrid{};
}

int FakeHost::StampSpecialTime(int ship) {
    if (FakeShip* s = ShipAt(ship)) s->specialStamp = gameTime;
    // Answers 0 whether or not the ship exists.
    return 0;
}

// --- object properties ---

Vec2 FakeHost::GetObjectVector(int selector, int objectId) {
    const FakeObject* object = Object(objectId);
    if (!object) return {};
    switch (selector) {
        case OBJECT_VECTOR_VELOCITY: return object->velocity;
        case OBJECT_VECTOR_EXTRA: return object->extraVector;
        case OBJECT_VECTOR_POSITION: return object->position;
        case OBJECT_VECTOR_PIVOT: return {static_cast<float>(object->pivot.x), static_cast<float>(object->pivot.y)};
        default: return {};
    }
}

void FakeHost::SetObjectVector(int selector, int objectId, float x, float y) {
    FakeObject* object = Object(objectId);
    if (!object) return;
    switch (selector) {
        case OBJECT_VECTOR_VELOCITY: object->velocity = {x, y}; break;
        case OBJECT_VECTOR_EXTRA: object->extraVector = {x, y}; break;
        case OBJECT_VECTOR_POSITION: object->position = {x, y}; break;
        default: break;
    }
}

int FakeHost::GetObjectFrame(int selector, int objectId) {
    const FakeObject* object = Object(objectId);
    return object && selector == OBJECT_FRAME_CURRENT ? object->frame : 0;
}

void FakeHost::SetObjectFrame(int selector, int objectId, int frame) {
    FakeObject* object = Object(objectId);
    if (object && selector == OBJECT_FRAME_CURRENT) object->frame = frame;
}

void FakeHost::SetObjectValue(int selector, int objectId, int value) {
    FakeObject* object = Object(objectId);
    if (!object) return;
    if (selector == OBJECT_VALUE_ROTATION) object->rotation = static_cast<float>(value);
    // Rotation applies to any object, but fade-in time only to power-ups.
    if (selector == OBJECT_VALUE_FADE_IN_TIME && object->layer == LAYER_POWERUP) {
        object->fadeInTime = static_cast<float>(value);
    }
}

void FakeHost::SetObjectVisible(int selector, int objectId, bool visible) {
    FakeObject* object = Object(objectId);
    if (object && selector == OBJECT_VISIBLE) object->visible = visible;
}

int FakeHost::GetPowerUpType(int objectId) {
    const FakeObject* object = Object(objectId);
    // A missing object, or one not on the power-up layer, answers 1.
    return object && object->layer == LAYER_POWERUP ? object->bonusType : 1;
}

// --- map, physics, time ---

Vec2i FakeHost::GetShipSpawnPoint(int index) {
    // An out-of-range index gives a zero point.
    return InRange(index, shipSpawns.size()) ? shipSpawns[static_cast<std::size_t>(index)] : Vec2i{};
}

PowerUpSpawn FakeHost::GetPowerUpSpawnPoint(int index) {
    return InRange(index, powerUpSpawns.size()) ? powerUpSpawns[static_cast<std::size_t>(index)] : PowerUpSpawn{};
}

void FakeHost::CopyPhysicDefines(PhysicDefines* destination) {
    // Copies the whole defines struct; a null destination is ignored.
    if (destination) *destination = defines;
}

// Whole degrees are looked up in the shared table.
float FakeHost::CosDeg(int degrees) { return DegreeTable::Shared().Cos(degrees); }

float FakeHost::SinDeg(int degrees) { return DegreeTable::Shared().Sin(degrees); }

void FakeHost::Pause() {
    ++pauseCalls;
    // The state before pausing is saved only once, so Pause twice and then Resume returns to the
    // first state rather than to STATE_PAUSED. GAME_PAUSED is broadcast on every call.
    if (state != STATE_PAUSED) savedState = state;
    state = STATE_PAUSED;
    const GameEvent event(GAME_PAUSED);
    Broadcast(&event);
}

void FakeHost::Resume() {
    ++resumeCalls;
    // The state is restored only from STATE_PAUSED, but the call is counted and GAME_RESUMED is
    // broadcast every time.
    if (state == STATE_PAUSED) state = savedState;
    const GameEvent event(GAME_RESUMED);
    Broadcast(&event);
}

void FakeHost::PauseWithScreen(const std::string& menuScreenFile) {
    // The screen is recorded after the pause event has gone out.
    Pause();
    screensShown.push_back(menuScreenFile);
}

// --- events ---

void FakeHost::AddListener(EventListener* listener) { listeners.push_back(listener); }

EventListener* FakeHost::RemoveListener(EventListener* listener) {
    // Only the first match is removed; the answer is null for a listener that was not there.
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it == listeners.end()) return nullptr;
    listeners.erase(it);
    return listener;
}

void FakeHost::Broadcast(const GameEvent* event) {
    if (!event) return;
    RecordedEvent record;
    record.kind = event->kind;
    record.value = event->data;
    // The payload is copied by kind only when data is nonzero, so the copy outlives the caller's
    // request; other kinds keep only value.
    if (event->data != 0) {
        switch (event->kind) {
            case PLAY_SOUND: record.sound = *event->Record<SoundRequest>(); break;
            case SHIPS_COLLIDE:
            case SHIP_HITS_OBJECT: record.pair = *event->Record<CollisionPair>(); break;
            case WALL_BOUNCE:
            case WALL_CONTACT:
            case SHIP_CRASH: record.wall = *event->Record<WallHit>(); break;
            default: break;
        }
    }
    // Recorded before dispatch, so any event a listener broadcasts from OnEvent comes after this
    // one in events, and a listener added during dispatch also receives this event.
    events.push_back(record);
    // By index, re-reading the size, as the game's dispatcher does.
    for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i]->OnEvent(*event);
}

}  // namespace fakes
