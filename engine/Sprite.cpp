#include "engine/Sprite.h"

namespace {
// Ids are never reused and never reset, so an id held by a plug-in can never name a newer object.
std::int32_t g_nextObjectId = 0;
}  // namespace

Sprite::Sprite() : objectId_(g_nextObjectId++) {}

Sprite::~Sprite() = default;
