#pragma once
// The one drawable object of the game: map parts, ships, power-ups, effects, widgets and text
// are all sprites. The engine owns every sprite through its object list and deletes one only at
// the end of a frame, after it was marked removed.
#include <cstdint>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "interfaces/SpriteLayer.h"

using CollisionOutline = std::vector<Vec2i>;

class Sprite {
public:
    Sprite();
    virtual ~Sprite();

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    std::int32_t GetObjectId() const { return objectId_; }
    std::int32_t GetTextureId() const { return textureId_; }
    void SetTextureId(std::int32_t id) { textureId_ = id; }
    SpriteLayer GetLayer() const { return layer_; }
    void SetLayer(SpriteLayer layer) { layer_ = layer; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The removal mark: the engine deletes the sprite at the next purge.
    bool IsRemoved() const { return removed_; }
    void SetRemoved(bool removed = true) { removed_ = removed; }

private:
    std::string name_;
    std::int32_t textureId_ = -1;
    std::int32_t textureWidth_ = 0;
    std::int32_t textureHeight_ = 0;
    std::int32_t frameWidth_ = 0;
    Vec2 position_;
    Vec2i pivot_;
    Vec2 scale_;
    std::uint32_t colourKey_ = 0xFFFFFFFF;
    std::int32_t frame_ = 0;
    std::int32_t fps_ = 0;
    std::int32_t lastFrameTime_ = 0;
    SpriteLayer layer_ = LAYER_EFFECT;
    bool visible_ = true;
    std::int32_t frameHeight_ = 0;
    std::int32_t frameCount_ = 0;
    float rotation_ = 0.0f;
    bool drawImage_ = false;
    bool drawText_ = false;
    std::string text_;
    EdgeRect textRect_;
    std::int32_t font_ = 22;
    std::uint32_t textColour_ = 0;
    std::uint32_t colour_ = 0xFFFFFFFF;
    bool alive_ = true;
    std::int32_t objectId_;
    float loopPauseBase_ = 0.0f;
    float loopPauseSpread_ = 0.0f;
    float currentLoopPause_ = 0.0f;
    CollisionOutline outline_;
    bool removed_ = false;
    Vec2 velocity_;
    Vec2 extraVector_;
    SpriteBehaviour behaviour_ = BEHAVE_WAIT;
    bool useTimeFont_ = false;
    bool useRawClock_ = true;
};
