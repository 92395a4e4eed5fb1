/*
 * Physics test support. SpriteHost stands in for the game's sprite host. It owns every sprite it
 * creates in objects, and keeps ships (indexed by player number) and spawned power-ups as
 * non-owning views into them. It records destroyed ids and health settings, and routes listener
 * and broadcast calls to the EventDispatcher singleton. EventLog listens on that dispatcher and
 * stores each event with a copy of its payload, for counting and filtering. PurgeRemoved is the
 * point where sprites marked removed are actually freed.
 */
#include "tests/fakes/PhysicsFakes.h"

#include <algorithm>
#include <cstdlib>

#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "core/Sprite.h"
#include "gameplay/CharacterShips.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/PlayerAttr.h"

namespace fakes {

// Each call builds the same fixed set of values; a test that changes a field does so on its own
// copy.
PhysicDefines ShippedPhysicDefines() {
    PhysicDefines d;
    d.TERMINALVELOCITY = 420.0f;
    d.ROTATION_ACCELERATION = 270.0f;
    d.MAX_ROTATION_VELOCITY = 300.0f;
    d.DAMPING_CONSTANT = 1.0f;
    d.DAMPING_CONSTANT_THRUST = 0.5f;
    d.GRAVITY_CONSTANT = -150.0f;
    d.THRUST_CONSTANT = 4500.0f;
    d.SHIP_WIDTH = 53;
    d.SHIP_HEIGHT = 31;
    d.SHIP_MASS = 10.0f;
    d.SHIP_ELASTICITY = 0.6f;
    d.MOVEMENT_OF_INERTIA = 2.0f;
    d.WALL_VELOCITY = 40.0f;
    d.SET_ROTATION_INERTIA = false;
    return d;
}

// --- SpriteHost ---

SpriteHost::SpriteHost() {
    // The sizes of the shipped pictures of the objects the specials throw, and a deathball.
    definitions[FREEZE_BONUS] = {"freeze.png", 24, 24, 24, 0, 0};
    // Only the bonus types listed here can be spawned; SpawnPowerUp returns null for any other
    // type.
    definitions[BOMB_BONUS] = {"bomb.png", 26, 42, 26, 0, 0};
    definitions[CALTROP_BONUS] = {"caltrop.png", 20, 20, 20, 0, 0};
    definitions[CALTROP1_BONUS] = {"caltrop1.png", 20, 20, 20, 0, 0};
    definitions[DEATHBALL_MED_BONUS] = {"deathball.png", 40, 40, 40, 0, 0};
    definitions[HEALTH_BONUS] = {"health.png", 30, 30, 30, 0, 0};
}

SpriteHost::~SpriteHost() {
    // Only objects owns sprites. ships and spawned hold the same pointers and are not walked here.
    for (Sprite* sprite : objects) delete sprite;
}

void SpriteHost::PurgeRemoved() {
    auto removed = [](const Sprite* sprite) { return sprite && sprite->IsRemoved(); };
    // The views are pruned before objects deletes the sprites. Doing it the other way round would
    // leave removed() reading freed sprites through ships and spawned.
    std::erase_if(ships, removed);
    std::erase_if(spawned, removed);
    std::erase_if(objects, [&](Sprite* sprite) {
        if (!removed(sprite)) return false;
        delete sprite;
        return true;
    });
}

Ship* SpriteHost::AddShip(int character, float x, float y) {
    static const char* const kImages[9] = {"kittyship", "peteship", "gastroship", "blarfship", "profship",
                                            "strikeship", "samuiship", "raidship", "robotshipsmall"};
    const std::string image = std::string("./data/game_entities/ships/") +
                              kImages[character >= 0 && character < 8 ? character : 8] + ".png";
    Ship* ship = NewShipOfCharacter(character, this);
    ship->SetCharacter(character);
    objects.push_back(ship);
    // Without a loadTexture callback the texture is -1, so tests can build ships without a render
    // device.
    const int texture = loadTexture ? loadTexture(image, 54, 32, 0xFF000001u) : -1;
    ship->Init(image, texture, 54, 32, 53, 0, 0, 0, 26, 15, 1.0f, 1.0f, 0xFF000001u);
    ship->SetFrameHeight(31);
    ship->SetLayer(LAYER_SHIP);
    ships.push_back(ship);
    // The buildOutline hook may fill the outline. The smoke point sits midway between two outline
    // points chosen by std::rand, so it depends on the rand seed.
    if (buildOutline) buildOutline(*ship);
    const CollisionOutline& outline = ship->GetOutline();
    if (!outline.empty()) {
        const Vec2i a = outline[static_cast<std::size_t>(std::rand()) % outline.size()];
        const Vec2i b = outline[static_cast<std::size_t>(std::rand()) % outline.size()];
        ship->AddSmokePoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    ship->SetPosition(x, y);
    // ResetSafePose runs after SetPosition, so it sees the starting position.
    ship->ResetSafePose();
    return ship;
}

int SpriteHost::CreateShip(int character, int, int, int, int, int x, int y, int, int, float, float, std::uint32_t) {
    AddShip(character, static_cast<float>(x), static_cast<float>(y));
    // Most arguments are ignored. The result is the new ship's index in ships, which GetShip and
    // GetPlayerOfObject use as the player number.
    return static_cast<int>(ships.size()) - 1;
}

PowerUp* SpriteHost::AddPowerUp(int bonusType, float x, float y) {
    // Spawns at 0,0 with spawn id -1, then moves to the float position.
    PowerUp* p = SpawnPowerUp(bonusType, 0, 0, 1.0f, 1.0f, -1);
    if (p) p->SetPosition(x, y);
    return p;
}

PowerUp* SpriteHost::SpawnPowerUp(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) {
    auto it = definitions.find(bonusType);
    if (it == definitions.end()) return nullptr;
    const PowerUpDef& def = it->second;
    PowerUp* p = new PowerUp();
    // The power-up is owned from here, before Init runs.
    objects.push_back(p);
    int pivotX = def.framewidth / 2;
    int pivotY = def.height / 2;
    // Every type but the bomb pivots on the frame centre (framewidth / 2, height / 2); the bomb
    // uses 13,21.
    if (bonusType == BOMB_BONUS) {
        pivotX = 13;
        pivotY = 21;
    }
    const int texture = loadTexture ? loadTexture(def.image, def.width, def.height, def.alpha) : -1;
    p->Init(def.image, texture, def.width, def.height, def.framewidth, def.fps, x, y, pivotX, pivotY, scaleX, scaleY,
            def.alpha);
    p->SetLayer(LAYER_POWERUP);
    p->SetBonusType(bonusType);
    p->SetSpawnId(spawnId);
    const int fw = def.framewidth;
    const int h = def.height;
    // The outline is four corners inset by 5 plus four edge midpoints inset by 2.
    const int points[8][2] = {{5, 5},      {fw - 5, 5}, {fw - 5, h - 5}, {5, h - 5},
                              {fw / 2, 2}, {fw / 2, h - 2}, {2, h / 2},  {fw - 2, h / 2}};
    for (const auto& point : points) p->AddOutlinePoint(point[0], point[1]);
    p->SetFadingIn(true);
    // The alpha byte is cleared, so the power-up starts fully transparent while fading in.
    p->SetColour(p->GetColour() & 0x00FFFFFFu);
    spawned.push_back(p);
    return p;
}

int SpriteHost::SpawnPowerUpId(int bonusType, int x, int y, float scaleX, float scaleY, int spawnId) {
    PowerUp* p = SpawnPowerUp(bonusType, x, y, scaleX, scaleY, spawnId);
    // Returns -1 for a type with no definition.
    return p ? p->GetId() : -1;
}

Sprite* SpriteHost::Find(int objectId) {
    for (Sprite* sprite : objects) {
        // This also finds sprites marked removed that PurgeRemoved has not freed yet.
        if (sprite && sprite->GetId() == objectId) return sprite;
    }
    return nullptr;
}

int SpriteHost::GetPlayerOfObject(int objectId) {
    for (std::size_t i = 0; i < ships.size(); ++i) {
        // This is the index in ships, which shifts when ships are purged or cleared.
        if (ships[i]->GetId() == objectId) return static_cast<int>(i);
    }
    return -1;
}

void SpriteHost::DestroyObject(int objectId) {
    // The id is recorded and the event broadcast even when no sprite has that id. RemoveObject, by
    // contrast, only marks the sprite.
    destroyed.push_back(objectId);
    if (Sprite* sprite = Find(objectId)) sprite->SetRemoved(true);
    EventDispatcher::Instance().Broadcast(GameEvent(OBJECT_REMOVED, static_cast<std::intptr_t>(objectId)));
}

void SpriteHost::RemoveObject(int objectId) {
    if (Sprite* sprite = Find(objectId)) sprite->SetRemoved(true);
}

void SpriteHost::RemoveAllShips() {
    for (Ship* ship : ships) ship->SetRemoved(true);
    // The ships stay owned by objects until PurgeRemoved or destruction, so pointers a test
    // already holds remain valid.
    ships.clear();
}

void SpriteHost::HideShip(int ship) {
    if (Ship* s = GetShip(ship)) s->Hide();
}

Ship* SpriteHost::GetShip(int ship) {
    if (ship < 0 || ship >= static_cast<int>(ships.size())) return nullptr;
    return ships[static_cast<std::size_t>(ship)];
}

void SpriteHost::SetPlayerAttr(int attribute, int player, float value) {
    // Only health is recorded; any other attribute is ignored.
    if (attribute == ATTR_HEALTH) healthSet.emplace_back(player, value);
}

int SpriteHost::GetGameTime() { return static_cast<int>(GameClock::Instance().GetGameTime()); }

bool SpriteHost::FireSpecial(int player, bool) {
    Ship* ship = GetShip(player);
    // The second argument is ignored, and an unknown player gives false.
    return ship && ship->SpecialMove();
}

int SpriteHost::GetPowerUpType(int objectId) {
    PowerUp* p = dynamic_cast<PowerUp*>(Find(objectId));
    // An unknown id, or an object that is not a PowerUp, reports HEALTH_BONUS.
    return p ? p->GetBonusType() : HEALTH_BONUS;
}

void SpriteHost::AddListener(EventListener* listener) { EventDispatcher::Instance().AddListener(listener); }

EventListener* SpriteHost::RemoveListener(EventListener* listener) {
    return EventDispatcher::Instance().RemoveListener(listener);
}

void SpriteHost::Broadcast(const GameEvent* event) {
    if (event) EventDispatcher::Instance().Broadcast(*event);
}

// --- EventLog ---

EventLog::EventLog() { EventDispatcher::Instance().AddListener(this); }

// Unregistering here keeps the dispatcher from calling a destroyed log.
EventLog::~EventLog() { EventDispatcher::Instance().RemoveListener(this); }

void EventLog::OnEvent(const GameEvent& event) {
    Entry entry;
    entry.kind = event.kind;
    entry.value = event.data;
    // The payload is copied by value for the kinds listed, so it outlives the event. Other kinds
    // keep only kind and data.
    switch (event.kind) {
        case SHIPS_COLLIDE:
        case SHIP_HITS_OBJECT:
            entry.pair = *event.Record<CollisionPair>();
            break;
        case WALL_BOUNCE:
        case WALL_CONTACT:
        case SHIP_CRASH:
            entry.wall = *event.Record<WallHit>();
            break;
        case PLAY_SOUND:
            entry.sound = *event.Record<SoundRequest>();
            break;
        default:
            break;
    }
    entries.push_back(entry);
}

int EventLog::Count(int kind) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [kind](const Entry& e) { return e.kind == kind; }));
}

std::vector<EventLog::Entry> EventLog::Of(int kind) const {
    std::vector<Entry> out;
    for (const Entry& e : entries) {
        if (e.kind == kind) out.push_back(e);
    }
    return out;
}

}  // namespace fakes
