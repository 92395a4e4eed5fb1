/*
 * Maps particle type names to enum values and finds each character's debris types. kNames is
 * indexed by type, so its order must match ParticleType exactly. kDebrisSets holds each
 * character's first debris type, and IsDebrisType reads every entry as the start of four
 * consecutive types.
 */
#include "gameplay/ParticleType.h"

#include <array>

#include "interfaces/Character.h"

namespace {

// Indexed by type.
constexpr std::array<const char*, kParticleTypeCount> kNames = {
    "PARTICLE_DUST",             "PARTICLE_SMOKE1",           "PARTICLE_SPARK",
    "PARTICLE_THRUST",           "PARTICLE_THRUST2",          "PARTICLE_EXPLOSION",
    "PARTICLE_KITTY_EXPLODE1",   "PARTICLE_KITTY_EXPLODE2",   "PARTICLE_KITTY_EXPLODE3",
    "PARTICLE_KITTY_EXPLODE4",   "PARTICLE_ROBOT_EXPLODE1",   "PARTICLE_ROBOT_EXPLODE2",
    "PARTICLE_ROBOT_EXPLODE3",   "PARTICLE_ROBOT_EXPLODE4",   "PARTICLE_THRUST_NITRO",
    "PARTICLE_BIG_EXPLOSION",    "PARTICLE_BUBBLE_THRUST",    "PARTICLE_SLUGGY_EXPLODE1",
    "PARTICLE_SLUGGY_EXPLODE2",  "PARTICLE_SLUGGY_EXPLODE3",  "PARTICLE_SLUGGY_EXPLODE4",
    "PARTICLE_SPRINGY_EXPLODE1", "PARTICLE_SPRINGY_EXPLODE2", "PARTICLE_SPRINGY_EXPLODE3",
    "PARTICLE_SPRINGY_EXPLODE4", "PARTICLE_BRAINY_EXPLODE1",  "PARTICLE_BRAINY_EXPLODE2",
    "PARTICLE_BRAINY_EXPLODE3",  "PARTICLE_BRAINY_EXPLODE4",  "PARTICLE_SPEEDY_EXPLODE1",
    "PARTICLE_SPEEDY_EXPLODE2",  "PARTICLE_SPEEDY_EXPLODE3",  "PARTICLE_SPEEDY_EXPLODE4",
    "PARTICLE_ICEY_EXPLODE1",    "PARTICLE_ICEY_EXPLODE2",    "PARTICLE_ICEY_EXPLODE3",
    "PARTICLE_ICEY_EXPLODE4",    "PARTICLE_NINJA_EXPLODE1",   "PARTICLE_NINJA_EXPLODE2",
    "PARTICLE_NINJA_EXPLODE3",   "PARTICLE_NINJA_EXPLODE4",   "PARTICLE_BASE_POWERUP",
    "PARTICLE_BUBBLE_POP",       "PARTICLE_ROCKET_THRUST",    "PARTICLE_CONFETTI",
};

// Indexed by character.
constexpr std::array<std::int32_t, 8> kDebrisSets = {
    PARTICLE_KITTY_EXPLODE1,   // KITTY
    PARTICLE_ROBOT_EXPLODE1,   // PETE
    PARTICLE_SLUGGY_EXPLODE1,  // GASTRO
    PARTICLE_SPRINGY_EXPLODE1, // BLARF
    PARTICLE_BRAINY_EXPLODE1,  // PROF
    PARTICLE_SPEEDY_EXPLODE1,  // STRIKE
    PARTICLE_ICEY_EXPLODE1,    // SAMUI
    PARTICLE_NINJA_EXPLODE1,   // RAID
};

}  // namespace

std::int32_t ParticleTypeFromName(const std::string& name) {
    // A linear exact-match search that returns the first index whose name is equal, so
    // "PARTICLE_SPARK" gives 2.
    for (std::int32_t type = 0; type < kParticleTypeCount; ++type) {
        if (name == kNames[static_cast<std::size_t>(type)]) return type;
    }
    return -1;
}

std::int32_t DebrisSetOf(std::int32_t character) {
    // The range test keeps the index within the eight table entries, taking KITTY as 0 and RAID as
    // 7.
    if (character < KITTY || character > RAID) return -1;
    return kDebrisSets[static_cast<std::size_t>(character)];
}

bool IsDebrisType(std::int32_t type) {
    for (std::int32_t first : kDebrisSets) {
        // Each set spans first to first+3. For example, PETE's set holds 10..13, while 14
        // (PARTICLE_THRUST_NITRO) fails every set because the next one starts at 17.
        if (type >= first && type < first + 4) return true;
    }
    return false;
}
