#pragma once
// Selectors of the host's read/write-by-number operations on ships and objects. The gaps in the
// numbering are selectors that do nothing. A selector outside a list is still a valid argument:
// it reads as zero and is ignored on writing.

// HostInterface::GetShipVector and HostInterface::SetShipVector.
enum ShipVectorSelector : int {
    SHIP_VECTOR_VELOCITY = 0,
    SHIP_VECTOR_EXTRA = 1,          // a float pair kept for the game modes
    SHIP_VECTOR_POSITION = 2,
    SHIP_VECTOR_PIVOT = 5,          // read only
    SHIP_VECTOR_CONTACT_POINT = 6,  // read only: the outline point of the last wall contact
};

// HostInterface::GetShipFloat and HostInterface::SetShipFloat.
enum ShipFloatSelector : int {
    SHIP_FLOAT_HEADING = 0,         // whole degrees 0..359; written values are cut to whole degrees
    SHIP_FLOAT_EXTRA = 1,           // a float kept for the game modes
    SHIP_FLOAT_SPIN = 2,            // degrees per second
    SHIP_FLOAT_SINCE_HIT = 5,       // read only: seconds since the last wall hit
    SHIP_FLOAT_SINCE_IT = 6,        // read only: seconds since the it flag last changed
    SHIP_FLOAT_BOUNCE = 7,          // read only: bounce elasticity of the bouncy shield, 0 without
};

// HostInterface::GetShipInt.
enum ShipIntSelector : int {
    SHIP_INT_THRUST_START = 0,      // game time thrust went on; 0 while off
    SHIP_INT_SINCE_RESPAWN = 1,     // ms since the respawn stamp
    SHIP_INT_SINCE_RESPAWN_2 = 2,   // the same value again
};

// HostInterface::GetObjectVector and HostInterface::SetObjectVector.
enum ObjectVectorSelector : int {
    OBJECT_VECTOR_VELOCITY = 0,
    OBJECT_VECTOR_EXTRA = 1,        // a float pair kept for the game modes
    OBJECT_VECTOR_POSITION = 2,
    OBJECT_VECTOR_PIVOT = 3,        // read only
};

// HostInterface::GetObjectFrame and HostInterface::SetObjectFrame.
enum ObjectFrameSelector : int {
    OBJECT_FRAME_CURRENT = 0,       // the current animation frame
};

// HostInterface::SetObjectValue.
enum ObjectValueSelector : int {
    OBJECT_VALUE_ROTATION = 0,      // degrees
    OBJECT_VALUE_FADE_IN_TIME = 1,  // seconds; power-ups only
};

// HostInterface::SetObjectVisible.
enum ObjectVisibleSelector : int {
    OBJECT_VISIBLE = 0,
};
