/*
 * FIRSTAID's Execute ignores its player and leaves every record untouched.
 */
#include "gameplay/ai/FirstAidState.h"

void FirstAidState::Execute(std::int32_t) {}
