#include "core/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GameClock.h"

namespace {
// Ids are never reused and never reset, so an id held by a plug-in can never name a newer object.
std::int32_t g_nextObjectId = 0;
}  // namespace

Sprite::Sprite() : objectId_(g_nextObjectId++) {}

Sprite::~Sprite() = default;

std::int64_t Sprite::ClockNow() const {
    const GameClock& clock = GameClock::Instance();
    return useRawClock_ ? clock.GetNow() : clock.GetGameTime();
}

void Sprite::Init(const std::string& name, std::int32_t textureId, std::int32_t textureWidth,
                  std::int32_t textureHeight, std::int32_t frameWidth, std::int32_t fps, std::int32_t x,
                  std::int32_t y, std::int32_t pivotX, std::int32_t pivotY, float scaleX, float scaleY,
                  std::uint32_t colourKey) {
    name_ = name;
    textureId_ = textureId;
    textureWidth_ = textureWidth;
    textureHeight_ = textureHeight;
    frameWidth_ = frameWidth;
    position_ = {static_cast<float>(x), static_cast<float>(y)};
    pivot_ = {pivotX, pivotY};
    scale_ = {scaleX, scaleY};
    colourKey_ = colourKey;
    drawImage_ = (textureId != -1);

    frame_ = 0;
    if (frameWidth >= 1) {
        const int columns = static_cast<int>(static_cast<float>(textureWidth) / static_cast<float>(frameWidth));
        if (columns >= 1) frame_ = std::rand() % columns;
    }

    fps_ = fps;
    lastFrameTime_ = ClockNow();
    colour_ = 0xFFFFFFFF;
    loopPauseBase_ = 0.0f;
    loopPauseSpread_ = 0.0f;
    currentLoopPause_ = 0.0f;
    frameHeight_ = textureHeight;
    CountFrames();
}

void Sprite::CountFrames() {
    frameCount_ = 0;
    if (frameWidth_ > 0 && frameHeight_ > 0) frameCount_ = (textureWidth_ / frameWidth_) * (textureHeight_ / frameHeight_);
    // A frame larger than its image leaves a grid of no frames: animating it would count the
    // frame up for ever without ever reaching the end of the grid.
    if (frameCount_ <= 0) {
        frameCount_ = 0;
        fps_ = 0;
    }
}

void Sprite::SetFrameWidth(std::int32_t frameWidth) {
    frameWidth_ = frameWidth;
    CountFrames();
}

void Sprite::SetFrameHeight(std::int32_t frameHeight) {
    frameHeight_ = frameHeight;
    CountFrames();
}

void Sprite::SetText(const std::string& text, const EdgeRect& rect, std::uint32_t colour) {
    text_ = text;
    textRect_ = rect;
    textColour_ = colour;
    drawText_ = true;
}

void Sprite::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) degrees = 0.0f;
    // Whole turns off a huge value first, so the loops below stay short.
    if (degrees > 3600.0f || degrees < -3600.0f) degrees = std::fmod(degrees, 360.0f);
    while (degrees < 0.0f) degrees += 360.0f;
    while (degrees > 359.0f) degrees -= 360.0f;
    rotation_ = degrees;
}

void Sprite::SetLoopPause(float base, float spread) {
    loopPauseBase_ = base;
    loopPauseSpread_ = spread;
}

void Sprite::AddOutlinePoint(std::int32_t x, std::int32_t y) {
    const bool known = std::any_of(outline_.begin(), outline_.end(),
                                   [x, y](const Vec2i& point) { return point.x == x && point.y == y; });
    if (!known) outline_.push_back({x, y});
}

void Sprite::OnWallContact(Vec2i, const ContactGrid&) {}

EdgeRect Sprite::FrameRect() {
    if (frameWidth_ == textureWidth_ && frameHeight_ == textureHeight_) {
        return EdgeRect{0, textureHeight_, 0, textureWidth_};
    }
    const std::int32_t columns = frameWidth_ > 0 ? textureWidth_ / frameWidth_ : 0;
    EdgeRect rect{0, frameHeight_, 0, frameWidth_};
    if (columns > 0) {
        const std::int32_t row = frame_ / columns;
        const std::int32_t column = frame_ % columns;
        rect = EdgeRect{row * frameHeight_, row * frameHeight_ + frameHeight_, column * frameWidth_,
                        column * frameWidth_ + frameWidth_};
    }
    AdvanceAnimation();
    return rect;
}

void Sprite::AdvanceAnimation() {
    if (frameWidth_ == 0 || fps_ == 0) return;
    const std::int64_t now = ClockNow();
    const std::int64_t elapsed = now - lastFrameTime_;
    // The rest between passes is counted in whole seconds from the last step of the pass.
    if (static_cast<float>(elapsed / 1000) < currentLoopPause_) return;
    currentLoopPause_ = 0.0f;
    if (static_cast<double>(elapsed) > 1000.0 / fps_) {
        ++frame_;
        lastFrameTime_ = now;
    }
    if (frame_ >= frameCount_) {
        frame_ = 0;
        NextLoopPause();
    }
}

void Sprite::NextLoopPause() {
    if (loopPauseBase_ <= 0.0f) return;
    const int steps = static_cast<int>(loopPauseSpread_ * 10.0f);
    // A spread below a tenth of a second has no step to spread over: it acts as none.
    if (loopPauseSpread_ <= 0.0f || steps <= 0) {
        currentLoopPause_ = loopPauseBase_;
        return;
    }
    const int r = std::rand() % steps;
    currentLoopPause_ = loopPauseBase_ + (static_cast<float>(r) - loopPauseSpread_ * 5.0f) / 10.0f;
}

void Sprite::SetTexture(std::int32_t textureId) {
    textureId_ = textureId;
    drawImage_ = (textureId != -1);
}

void Sprite::SetTextureSize(std::int32_t width, std::int32_t height) {
    textureWidth_ = width;
    textureHeight_ = height;
}

Vec2i Sprite::GetPositionInt() const {
    return {static_cast<std::int32_t>(position_.x), static_cast<std::int32_t>(position_.y)};
}

void Sprite::SetPositionInt(std::int32_t x, std::int32_t y) {
    position_ = {static_cast<float>(x), static_cast<float>(y)};
}

void Sprite::MoveWithText(Vec2 position) {
    const Vec2i before = GetPositionInt();
    position_ = position;
    const Vec2i after = GetPositionInt();
    const std::int32_t dx = after.x - before.x;
    const std::int32_t dy = after.y - before.y;
    textRect_.left += dx;
    textRect_.right += dx;
    textRect_.top += dy;
    textRect_.bottom += dy;
}

void Sprite::SetUseRawClock(bool useRawClock) {
    // The frame timer was stamped on the other clock; left alone it would see a jump of all the
    // time spent paused and stall or skip the animation.
    if (useRawClock != useRawClock_) {
        useRawClock_ = useRawClock;
        lastFrameTime_ = ClockNow();
    }
}
