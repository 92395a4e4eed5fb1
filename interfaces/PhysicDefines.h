#pragma once
// The physics constants read from "./data/physics/physic_defines.xml". Each field carries the
// name of its element in that file. The engine holds one record; the plug-ins get whole copies
// (HostInterface::CopyPhysicDefines), so the field order and types are shared by every module.
// Every field starts at zero: a key missing from the file leaves its field there.
#include <cstdint>

struct PhysicDefines {
    float TERMINALVELOCITY = 0.0f;
    float ROTATION_ACCELERATION = 0.0f;
    float MAX_ROTATION_VELOCITY = 0.0f;
    float DAMPING_CONSTANT = 0.0f;
    float DAMPING_CONSTANT_THRUST = 0.0f;  // kept for the game modes; the physics does not use it
    float GRAVITY_CONSTANT = 0.0f;
    float THRUST_CONSTANT = 0.0f;
    std::int32_t SHIP_WIDTH = 0;
    std::int32_t SHIP_HEIGHT = 0;          // kept for the game modes
    float SHIP_MASS = 0.0f;
    float SHIP_ELASTICITY = 0.0f;
    float MOVEMENT_OF_INERTIA = 0.0f;
    float WALL_VELOCITY = 0.0f;            // kept for the game modes
    bool SET_ROTATION_INERTIA = false;     // any non-zero value in the file turns it on
};
