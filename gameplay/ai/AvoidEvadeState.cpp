/*
 * AVOID_EVADE's Execute ignores its player and changes nothing.
 */
#include "gameplay/ai/AvoidEvadeState.h"

void AvoidEvadeState::Execute(std::int32_t) {}
