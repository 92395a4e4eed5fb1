#pragma once
// The kinds of particle, as particles.xml names them. Each kind is drawn with the template
// picture of its kind and ages by the rules of its kind (ParticleSystem::Update).
#include <cstdint>
#include <string>

enum ParticleType : int {
    PARTICLE_DUST = 0,
    PARTICLE_SMOKE1 = 1,
    PARTICLE_SPARK = 2,
    PARTICLE_THRUST = 3,
    PARTICLE_THRUST2 = 4,  // loadable; nothing spawns it
    PARTICLE_EXPLOSION = 5,
    PARTICLE_KITTY_EXPLODE1 = 6,
    PARTICLE_KITTY_EXPLODE2 = 7,
    PARTICLE_KITTY_EXPLODE3 = 8,
    PARTICLE_KITTY_EXPLODE4 = 9,
    PARTICLE_ROBOT_EXPLODE1 = 10,
    PARTICLE_ROBOT_EXPLODE2 = 11,
    PARTICLE_ROBOT_EXPLODE3 = 12,
    PARTICLE_ROBOT_EXPLODE4 = 13,
    PARTICLE_THRUST_NITRO = 14,
    PARTICLE_BIG_EXPLOSION = 15,
    PARTICLE_BUBBLE_THRUST = 16,
    PARTICLE_SLUGGY_EXPLODE1 = 17,
    PARTICLE_SLUGGY_EXPLODE2 = 18,
    PARTICLE_SLUGGY_EXPLODE3 = 19,
    PARTICLE_SLUGGY_EXPLODE4 = 20,
    PARTICLE_SPRINGY_EXPLODE1 = 21,
    PARTICLE_SPRINGY_EXPLODE2 = 22,
    PARTICLE_SPRINGY_EXPLODE3 = 23,
    PARTICLE_SPRINGY_EXPLODE4 = 24,
    PARTICLE_BRAINY_EXPLODE1 = 25,
    PARTICLE_BRAINY_EXPLODE2 = 26,
    PARTICLE_BRAINY_EXPLODE3 = 27,
    PARTICLE_BRAINY_EXPLODE4 = 28,
    PARTICLE_SPEEDY_EXPLODE1 = 29,
    PARTICLE_SPEEDY_EXPLODE2 = 30,
    PARTICLE_SPEEDY_EXPLODE3 = 31,
    PARTICLE_SPEEDY_EXPLODE4 = 32,
    PARTICLE_ICEY_EXPLODE1 = 33,
    PARTICLE_ICEY_EXPLODE2 = 34,
    PARTICLE_ICEY_EXPLODE3 = 35,
    PARTICLE_ICEY_EXPLODE4 = 36,
    PARTICLE_NINJA_EXPLODE1 = 37,
    PARTICLE_NINJA_EXPLODE2 = 38,
    PARTICLE_NINJA_EXPLODE3 = 39,
    PARTICLE_NINJA_EXPLODE4 = 40,
    PARTICLE_BASE_POWERUP = 41,
    PARTICLE_BUBBLE_POP = 42,
    PARTICLE_ROCKET_THRUST = 43,  // loadable; nothing spawns it
    PARTICLE_CONFETTI = 44,
};

// How many kinds there are: every valid type is below it.
constexpr int kParticleTypeCount = 45;

// The type of a name of particles.xml, compared exactly; -1 for any other text.
std::int32_t ParticleTypeFromName(const std::string& name);

// The first of the four debris types of a character's explosion (KITTY 0 ... RAID 7); -1 for
// any other character, the plain robot ship, which leaves no debris. The sets do not follow the
// characters' order (PETE's robot set comes second, and three other types sit between the
// second and third sets), so this is a table, not arithmetic.
std::int32_t DebrisSetOf(std::int32_t character);

// Whether the type is one of the 32 debris types of the eight sets.
bool IsDebrisType(std::int32_t type);
