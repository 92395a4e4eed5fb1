// Waypoints and steering: each frame a computer player's ship moves on along its path and is flown
// toward its desired point by predicting, axis by axis, where coasting or thrusting would take it.
#include <cmath>
#include <cstdint>

#include "gameplay/Ship.h"
#include "gameplay/ai/PlayerAIManager.h"
#include "interfaces/HostInterface.h"
#include "interfaces/PhysicDefines.h"

namespace {
constexpr float kDt = 0.05f;            // seconds per prediction step
constexpr int kPredictionSteps = 100;   // 5 s ahead at most
constexpr float kReachSq = 1225.0f;     // a waypoint is reached within 35 px
constexpr float kArrivalBand = 10.0f;   // horizontal prediction stops this close
constexpr float kThrustWindow = 30.0f;  // degrees off the wanted heading that still thrust
constexpr float kCoastSeconds = 1.0f;
constexpr float kVmax = 150.0f;
constexpr float kVmaxFast = 450.0f;
constexpr float kVmin = 20.0f;
constexpr float kPi = 3.141592654f;

std::int32_t Wrap360(std::int32_t degrees) { return ((degrees % 360) + 360) % 360; }

// A whole number of degrees from a float that may be huge or not a number.
std::int32_t WholeDegrees(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int32_t>(std::fmod(value, 360.0f));
}
}  // namespace

void PlayerAIManager::FollowWaypoints(std::int32_t player) {
    ShipAIInfo* info = FindShipInfo(player);
    const Ship* ship = ShipOfPlayer(player);
    if (!info || !ship || info->waypoints.empty()) return;
    const Vec2i centre = CentreOf(*ship);
    const Vec2i next = info->waypoints.back();
    if (DistanceSqi(centre, next) < kReachSq) {
        info->lastPointX = next.x;
        info->lastPointY = next.y;
        info->waypoints.pop_back();
    }
    if (info->waypoints.empty()) {
        info->desiredX = info->desiredY = -1;
    } else {
        info->desiredX = info->waypoints.back().x;
        info->desiredY = info->waypoints.back().y;
    }
}

std::int32_t PlayerAIManager::TurnDirection(std::int32_t from, std::int32_t to) {
    from = Wrap360(from);
    to = Wrap360(to);
    if (from == to) return 0;
    const std::int32_t upward = to > from ? to - from : 360 - (from - to);
    return 360 - upward >= upward ? -1 : 1;
}

std::pair<float, float> PlayerAIManager::CorneringSpeed(float vmax, float vmin, Vec2i p0, Vec2i p1, Vec2i p2) {
    const Vec2i d1 = SubVec2i(p1, p0);
    const Vec2i d2 = SubVec2i(p2, p1);
    const float length = std::sqrt(DistanceSqi(p0, p1));
    // Standing on the point gives no direction to split the speed along.
    if (!(length > 0.0f)) return {vmin, vmin};
    const auto angle = [](Vec2i d) {
        const auto a = static_cast<std::int32_t>(std::atan2(static_cast<float>(d.y), static_cast<float>(d.x)) *
                                                 180.0f / kPi);
        return Wrap360(a);
    };
    std::int32_t turn = std::abs(angle(d1) - angle(d2));
    if (turn > 180) turn = 360 - turn;
    float factor = ((180.0f - static_cast<float>(turn)) / 180.0f - 0.5f) / 0.5f;
    if (factor <= 0.0f) factor = 0.0f;
    float speed = vmax * factor;
    if (speed > vmax) speed = vmax;
    if (speed <= vmin) speed = vmin;
    const float ux = static_cast<float>(d1.x) / length;
    const float uy = static_cast<float>(d1.y) / length;
    return {std::fabs(ux) * speed, std::fabs(uy) * speed};
}

void PlayerAIManager::Steer(std::int32_t player) {
    ShipAIInfo* info = FindShipInfo(player);
    Ship* ship = ShipOfPlayer(player);
    if (!info || !ship) return;
    const auto controls = [ship](bool thrust, bool left, bool right) {
        ship->SetThrust(thrust);
        ship->SetRotateLeft(left);
        ship->SetRotateRight(right);
    };
    if (info->desiredX == -1 && info->desiredY == -1) {
        controls(false, false, false);
        return;
    }

    const PhysicDefines* defines = host_->GetPhysicDefines();
    const Vec2 v = ship->GetVelocity();
    const float g = defines ? defines->GRAVITY_CONSTANT : 0.0f;
    const float damp = defines ? defines->DAMPING_CONSTANT : 0.0f;
    const float m = defines ? defines->SHIP_MASS : 0.0f;
    const float k = defines ? defines->THRUST_CONSTANT : 0.0f;
    // Without a mass, or with a pose or a constant that is not a number, every prediction would
    // divide by nothing or compare nothing: the ship is left without controls instead.
    if (!(m > 0.0f) || !std::isfinite(m) || !std::isfinite(g) || !std::isfinite(damp) || !std::isfinite(k) ||
        !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(ship->GetRotation())) {
        controls(false, false, false);
        return;
    }

    const Vec2i c = CentreOf(*ship);
    const Vec2i d{info->desiredX, info->desiredY};
    const Vec2i p{info->lastPointX, info->lastPointY};
    const std::int32_t h = Wrap360(WholeDegrees(ship->GetRotation() + 360.0f));
    const float cx = static_cast<float>(c.x);
    const float cy = static_cast<float>(c.y);
    const float dx = static_cast<float>(d.x);
    const float dy = static_cast<float>(d.y);

    // The wanted heading, counted clockwise from straight up; the rotation 360 - a points the
    // nose at the desired point.
    const std::int32_t a =
        Wrap360(360 - static_cast<std::int32_t>(VectorAngleDeg(dx - cx, static_cast<float>(d.y - c.y + 1))));

    const bool fast = info->stateName == "CHASE_CLOSEIN" || info->stateName == "AVOID_EVADE";
    const float vmax = fast ? kVmaxFast : kVmax;
    const std::vector<Vec2i>& w = info->waypoints;
    std::pair<float, float> target{kVmin, kVmin};
    if (w.size() >= 2) {
        target = CorneringSpeed(vmax, kVmin, c, w[w.size() - 1], w[w.size() - 2]);
    } else if (w.size() == 1) {
        target = CorneringSpeed(vmax, kVmin, c, w[0], w[0]);
    }
    const float tvx = target.first;
    const float tvy = target.second;

    // The leg from the last point to the desired point, as a line over x; the height of that line
    // at the ship, held between the leg's two ends.
    const float slope = d.x != p.x ? static_cast<float>(d.y - p.y) / static_cast<float>(d.x - p.x) : 0.0f;
    const float offset = static_cast<float>(p.y) - static_cast<float>(p.x) * slope;
    float yLine = slope == 0.0f ? dy : cx * slope + offset;
    const float low = static_cast<float>(std::min(p.y, d.y));
    const float high = static_cast<float>(std::max(p.y, d.y));
    if (yLine < low) yLine = low;
    if (yLine > high) yLine = high;

    // Vertical: F, whether thrust is needed to hold or reach the leg's height.
    bool f;
    {
        float vy = v.y;
        float y = cy;
        if (cy > yLine) {
            f = true;
            for (int i = 0; i < kPredictionSteps && vy < tvy && y > yLine; ++i) {
                const float ay = (-g * m - vy * damp) / m;
                vy += ay * kDt;
                y += vy * kDt;
                if (vy > tvy) {
                    f = true;
                    break;
                }
                if (y < yLine) {
                    f = false;
                    break;
                }
            }
        } else {
            f = false;
            const float up = k * host_->CosDeg(a);
            for (int i = 0; i < kPredictionSteps && vy > tvy; ++i) {
                const float ay = (-up - g * m - vy * damp) / m;
                vy += ay * kDt;
                y += vy * kDt;
                if (y > yLine) {
                    f = true;
                    break;
                }
            }
        }
    }

    // Horizontal, coasting: S = 1 when the ship slows below the wanted speed, or is still far off
    // after five seconds.
    std::int32_t s = 0;
    {
        float vx = v.x;
        float x = cx;
        bool arrived = false;
        for (int i = 0; i < kPredictionSteps; ++i) {
            if (std::fabs(x - dx) <= kArrivalBand) {
                arrived = true;
                break;
            }
            const float ax = (-vx * damp) / m;
            vx += ax * kDt;
            x += vx * kDt;
            if ((v.x >= 0.0f && vx <= tvx) || (v.x < 0.0f && vx >= -tvx)) {
                s = 1;
                break;
            }
        }
        if (s == 0 && !arrived && std::fabs(x - dx) > kArrivalBand) s = 1;
    }

    const float thrustX = f ? k * host_->CosDeg(Wrap360(270 - a)) : (c.x <= d.x ? k * host_->CosDeg(180)
                                                                                  : k * host_->CosDeg(0));

    // Horizontal after a second of coasting, while below the point.
    if (s == 0 && c.y > d.y) {
        float vx = v.x;
        float x = cx;
        for (int i = 0; i < kPredictionSteps && s == 0; ++i) {
            const bool coasting = static_cast<float>(i) * kDt < kCoastSeconds;
            const float ax = coasting ? (-vx * damp) / m : (thrustX - vx * damp) / m;
            vx += ax * kDt;
            x += vx * kDt;
            if (v.x < 0.0f) {
                if (vx > tvx && dx < x) {
                    s = 1;
                    f = true;
                    break;
                }
                if (dx > x) break;
            } else {
                if (vx < tvx && dx > x) {
                    s = 1;
                    f = true;
                    break;
                }
                if (dx < x) break;
            }
        }
    }

    // Horizontal, thrusting all the way: S = -1 when the thrust would overshoot.
    {
        float vx = v.x;
        float x = cx;
        for (int i = 0; i < kPredictionSteps; ++i) {
            const float ax = (thrustX - vx * damp) / m;
            vx += ax * kDt;
            x += vx * kDt;
            if ((v.x < 0.0f && vx > tvx && dx > x) || (v.x >= 0.0f && vx < -tvx && dx < x)) s = -1;
        }
    }

    std::int32_t r = 0;
    bool wish = true;
    if (f) {
        r = s == 1 ? -a : (s == -1 ? a : 0);
    } else if (s == 1) {
        r = c.x < d.x ? -90 : 90;
    } else if (s == -1) {
        r = c.x < d.x ? 90 : -90;
    } else {
        wish = false;
    }
    if (r < 0) r += 360;

    const std::int32_t turn = TurnDirection(h, r);
    // The plain difference, without wrap-around: 355 and 5 are far apart here.
    const bool inWindow = std::fabs(static_cast<float>(h - r)) < kThrustWindow;
    controls(inWindow && wish, turn == -1, turn == 1);
}
