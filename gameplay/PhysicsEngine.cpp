// The step, the tables and the flying objects. The ships' own motion is in PhysicsEngineShips.cpp.
#include "gameplay/PhysicsEngine.h"

#include <cmath>
#include <string>

#include "common/GameLog.h"
#include "core/EventDispatcher.h"
#include "gameplay/PhysicsWorld.h"
#include "gameplay/PowerUp.h"
#include "gameplay/Ship.h"
#include "interfaces/BonusType.h"
#include "interfaces/EventRecords.h"
#include "interfaces/HostInterface.h"

namespace {
bool IsDeathball(std::int32_t bonusType) {
    return bonusType == DEATHBALL_LARGE_BONUS || bonusType == DEATHBALL_MED_BONUS ||
           bonusType == DEATHBALL_SMALL_BONUS;
}

bool PositiveAndFinite(float value) { return std::isfinite(value) && value > 0.0f; }
}  // namespace

PhysicsEngine::PhysicsEngine(HostInterface* host, PhysicsWorld* world) : host_(host), world_(world) {}

PhysicsEngine::~PhysicsEngine() = default;

void PhysicsEngine::Reset() {
    if (!host_) return;
    objects_ = &host_->GetObjectList();
    last_ = host_->GetGameTime();
    now_ = last_;
    const PhysicDefines* defines = host_->GetPhysicDefines();
    defines_ = defines ? *defines : PhysicDefines{};
    gravity_ = {0.0f, defines_.GRAVITY_CONSTANT};
    thrust_ = defines_.THRUST_CONSTANT;

    // A missing or broken constants file leaves zeros here; dividing by them would fill the
    // ships' poses with infinities, so those steps are left out instead and the log says why.
    massValid_ = PositiveAndFinite(defines_.SHIP_MASS);
    inertiaValid_ = PositiveAndFinite(defines_.MOVEMENT_OF_INERTIA);
    if (!massValid_) {
        WriteGameLog("Bad physics constant SHIP_MASS (" + std::to_string(defines_.SHIP_MASS) +
                     "): ships are not accelerated");
    }
    if (defines_.SET_ROTATION_INERTIA && !inertiaValid_) {
        WriteGameLog("Bad physics constant MOVEMENT_OF_INERTIA (" + std::to_string(defines_.MOVEMENT_OF_INERTIA) +
                     "): ships do not turn");
    }
}

void PhysicsEngine::Step() {
    if (!host_) return;
    now_ = host_->GetGameTime();
    dt_ = static_cast<float>(now_ - last_) / 1000.0f;
    if (dt_ > kMaxObjectStep) dt_ = kMaxObjectStep;
    if (objects_) {
        // By index, re-reading the size: listeners may append objects (visited in this step) and
        // the list may move in memory, so no reference into it is held across a call.
        for (std::size_t i = 0; i < objects_->size(); ++i) {
            Sprite* sprite = (*objects_)[i];
            if (!sprite || sprite->IsRemoved()) continue;
            if (sprite->GetLayer() == LAYER_SHIP) {
                // The layer names the kind, but a plug-in can put any sprite on any layer.
                Ship* ship = dynamic_cast<Ship*>(sprite);
                if (!ship) continue;
                ship->UpdateEffects();
                if (ship->IsAlive() && !ship->IsProtected() && !ship->IsFrozen()) IntegrateShip(ship);
            } else if (sprite->GetLayer() == LAYER_POWERUP && sprite->IsVisible()) {
                if (PowerUp* p = dynamic_cast<PowerUp*>(sprite)) MoveObject(p);
            }
        }
    }
    last_ = now_;
}

void PhysicsEngine::MoveObject(PowerUp* p) {
    if (!p || p->IsRemoved()) return;
    if (p->HasLifetime() && !p->HasTimeLeft()) {
        if (host_) host_->DestroyObject(p->GetId());
        return;
    }

    const float age = static_cast<float>(now_ - p->GetStartTime()) / 1000.0f;
    if (p->IsFadingIn()) {
        const float fadeTime = p->GetFadeInTime();
        // The alpha is worked out only while the fade lasts: a fade-in time of 0 (a special's
        // objects) would divide by zero.
        if (fadeTime > age) {
            const auto alpha = static_cast<std::uint8_t>(static_cast<int>(age / fadeTime * 255.0f));
            p->SetColour((p->GetColour() & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24));
            return;
        }
        p->SetFadingIn(false);
        p->SetColour(p->GetColour() | 0xFF000000u);
    }

    Vec2 velocity = p->GetVelocity();
    if (velocity.x == 0.0f && velocity.y == 0.0f) return;
    // The placement marker: one wall test where it was put, then at rest for good.
    if (velocity.x == 0.01f && velocity.y == 0.01f) {
        velocity = {0.0f, 0.0f};
        p->SetVelocity(velocity);
    }

    Vec2 position = AddVec2(p->GetPosition(), ScaleVec2(velocity, dt_));
    const float frameWidth = static_cast<float>(p->GetFrameWidth());
    const float frameHeight = static_cast<float>(p->GetFrameHeight());
    const std::int32_t bonusType = p->GetBonusType();
    if (position.x + frameWidth < 0.0f || position.x > static_cast<float>(kScreenWidth)) {
        if (!IsDeathball(bonusType)) {
            p->SetPosition(position);
            if (host_) host_->DestroyObject(p->GetId());
            return;
        }
        if (position.x > static_cast<float>(kScreenWidth)) {
            position.x = position.x - static_cast<float>(kScreenWidth) - frameWidth;
        } else {
            position.x = position.x + static_cast<float>(kScreenWidth) + frameWidth;
        }
    }
    if (position.y + frameHeight < 0.0f || position.y > static_cast<float>(kScreenHeight)) {
        if (!IsDeathball(bonusType)) {
            p->SetPosition(position);
            if (host_) host_->DestroyObject(p->GetId());
            return;
        }
        if (position.y > static_cast<float>(kScreenHeight)) {
            position.y = position.y - static_cast<float>(kScreenHeight) - frameHeight;
        } else {
            position.y = position.y + static_cast<float>(kScreenHeight);
        }
    }
    p->SetPosition(position);

    if (world_) {
        const MaskHit hit = world_->TestMaskCollision(*p, world_->GetMap());
        if (hit == MASK_TOUCH || hit == MASK_OVERLAP) ReportCollision(CONTACT_OBJECT_WALL, p, nullptr);
    }
    // The mode may have destroyed it on the wall: a gone bomb leaves no trail.
    if (p->IsRemoved()) return;

    if (bonusType == BOMB_BONUS && static_cast<float>(now_ - p->GetTrailTime()) / 1000.0f > 0.01f) {
        EventDispatcher::Instance().Broadcast(GameEvent(BOMB_TRAIL, static_cast<std::intptr_t>(p->GetId())));
        p->StampTrail();
    }
}

void PhysicsEngine::ReportCollision(CollisionCode code, Sprite* a, Sprite* b) {
    const std::int32_t aId = a ? a->GetId() : -1;
    const std::int32_t bId = b ? b->GetId() : -1;
    EventDispatcher& dispatcher = EventDispatcher::Instance();
    switch (code) {
        case CONTACT_SHIPS:
        case CONTACT_SHIP_OBJECT: {
            const CollisionPair pair{aId, bId};
            dispatcher.Broadcast(GameEvent(code == CONTACT_SHIPS ? SHIPS_COLLIDE : SHIP_HITS_OBJECT, &pair));
            break;
        }
        case CONTACT_WALL_BOUNCE:
        case CONTACT_WALL_STUCK:
        case CONTACT_SHIP_CRASH: {
            const WallHit hit{aId, bId, firstContact_};
            const int kind = code == CONTACT_WALL_BOUNCE ? WALL_BOUNCE
                                                         : (code == CONTACT_WALL_STUCK ? WALL_CONTACT : SHIP_CRASH);
            dispatcher.Broadcast(GameEvent(kind, &hit));
            break;
        }
        case CONTACT_OBJECT_WALL:
            dispatcher.Broadcast(GameEvent(OBJECT_HIT_WALL, static_cast<std::intptr_t>(aId)));
            break;
        default:
            break;
    }
}

void PhysicsEngine::PostSound(std::uint8_t play, std::uint8_t loop, float seconds, std::int32_t soundId) {
    const SoundRequest request{play, loop, seconds, soundId};
    EventDispatcher::Instance().Broadcast(GameEvent(PLAY_SOUND, &request));
}
