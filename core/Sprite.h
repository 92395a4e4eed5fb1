#pragma once
// The one drawable object of the game: map parts, ships, power-ups, effects, widgets and text
// are all sprites. A sprite carries an image cut into a grid of frames with its own animation
// clock, a pose, colours, an optional text, a layer that is both draw order and object kind, a
// velocity, a drift behaviour, a unique object id and a removal mark. The engine owns every
// sprite through its object list and deletes one only at the end of a frame, after it was
// marked removed; nobody else deletes a listed sprite.
#include <cstdint>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "interfaces/ContactGrid.h"
#include "interfaces/SpriteLayer.h"

// Points on the opaque edge of a sprite's image, relative to the top-left corner of its frame.
using CollisionOutline = std::vector<Vec2i>;

class Sprite {
public:
    // Every field at its default; the object id is the next of the process-wide counter.
    Sprite();
    virtual ~Sprite();

    // Sets the sprite up for an image of textureWidth x textureHeight cut into frames of
    // frameWidth (one row until SetFrameHeight follows). Starts on a random frame of the first
    // row so that identical sprites do not animate in step; a sprite without a whole frame, or
    // whose grid has no frame, does not animate (fps 0). Resets the colour to opaque white and
    // the loop pause to none, and starts the animation clock now.
    void Init(const std::string& name, std::int32_t textureId, std::int32_t textureWidth, std::int32_t textureHeight,
              std::int32_t frameWidth, std::int32_t fps, std::int32_t x, std::int32_t y, std::int32_t pivotX,
              std::int32_t pivotY, float scaleX, float scaleY, std::uint32_t colourKey);

    // Frame sizes; each recounts the frames of the grid. A grid without a whole frame gets no
    // frames and stops animating.
    void SetFrameWidth(std::int32_t frameWidth);
    void SetFrameHeight(std::int32_t frameHeight);

    // The text, its box and its colour; also switches text drawing on.
    void SetText(const std::string& text, const EdgeRect& rect, std::uint32_t colour);

    // Degrees, brought into range by whole turns: below 0 gains 360, above 359 loses 360, so a
    // value between 359 and 360 ends slightly negative. A value that is not a number counts as 0.
    void SetRotation(float degrees);

    // Seconds to rest between two passes of the animation, and the random spread of that rest.
    // Takes effect at the end of the current pass.
    void SetLoopPause(float base, float spread);

    // Adds a point to the collision outline unless it is there already.
    void AddOutlinePoint(std::int32_t x, std::int32_t y);
    // The mask test found the outline point (unturned, relative to the frame) on an obstacle
    // pixel, with the mask around it: the last such point of a test, told only to sprites on the
    // ship layer. A plain sprite keeps nothing; a ship keeps it for the game modes.
    virtual void OnWallContact(Vec2i point, const ContactGrid& grid);

    // The texture ids the sprite holds in the texture cache, one use of each, which the engine
    // releases when it deletes the sprite: its own texture. A sprite that loads more pictures
    // than the one it shows lists all of them instead. -1 entries hold nothing.
    virtual std::vector<std::int32_t> HeldTextures() const { return {textureId_}; }

    // The rectangle of the current frame in the image, then one animation step, so a new
    // frame shows at the next draw. The renderer calls it once per draw. A sprite whose frame is
    // the whole image is never stepped; one without a whole column gets the first frame.
    EdgeRect FrameRect();

    // One animation step on the sprite's clock: at most one frame per call, once more than
    // 1000 / fps ms have passed since the last step and any rest between passes is over.
    void AdvanceAnimation();

    // Chooses the rest before the next pass: the base, spread evenly over base - spread / 2 up
    // to base + spread / 2 in steps of 0.1 s. No base, no rest.
    void NextLoopPause();

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    std::int32_t GetId() const { return objectId_; }

    // Texture id in the texture cache, -1 for none; setting it also decides whether the image is
    // drawn.
    std::int32_t GetTexture() const { return textureId_; }
    void SetTexture(std::int32_t textureId);
    Vec2i GetTextureSize() const { return {textureWidth_, textureHeight_}; }
    void SetTextureSize(std::int32_t width, std::int32_t height);

    Vec2 GetPosition() const { return position_; }
    void SetPosition(float x, float y) { position_ = {x, y}; }
    void SetPosition(Vec2 position) { position_ = position; }
    // Moves the sprite and its text together: the text's box goes the same whole pixels as the
    // sprite's whole-pixel position, so a caption stays where it was put on its picture.
    void MoveWithText(Vec2 position);
    // Each coordinate cut toward zero.
    Vec2i GetPositionInt() const;
    void SetPositionInt(std::int32_t x, std::int32_t y);
    Vec2i GetPivot() const { return pivot_; }
    void SetPivot(std::int32_t x, std::int32_t y) { pivot_ = {x, y}; }
    Vec2 GetScale() const { return scale_; }
    void SetScale(float x, float y) { scale_ = {x, y}; }
    float GetRotation() const { return rotation_; }

    std::uint32_t GetColourKey() const { return colourKey_; }
    void SetColourKey(std::uint32_t colourKey) { colourKey_ = colourKey; }
    std::uint32_t GetColour() const { return colour_; }
    void SetColour(std::uint32_t colour) { colour_ = colour; }

    SpriteLayer GetLayer() const { return layer_; }
    void SetLayer(SpriteLayer layer) { layer_ = layer; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The removal mark: the engine deletes the sprite at the next purge.
    bool IsRemoved() const { return removed_; }
    void SetRemoved(bool removed) { removed_ = removed; }

    std::int32_t GetFrame() const { return frame_; }
    void SetFrame(std::int32_t frame) { frame_ = frame; }
    std::int32_t GetFrameWidth() const { return frameWidth_; }
    std::int32_t GetFrameHeight() const { return frameHeight_; }
    std::int32_t GetFrameCount() const { return frameCount_; }
    std::int32_t GetFps() const { return fps_; }
    void SetFps(std::int32_t fps) { fps_ = fps; }

    float GetLoopPauseBase() const { return loopPauseBase_; }
    float GetLoopPauseSpread() const { return loopPauseSpread_; }
    float GetCurrentLoopPause() const { return currentLoopPause_; }

    // Which clock times the animation: the raw clock (pauses included, the default) or game
    // time. Switching restarts the frame timer on the new clock.
    void SetUseRawClock(bool useRawClock);
    bool UsesRawClock() const { return useRawClock_; }

    bool IsDrawImage() const { return drawImage_; }
    void SetDrawImage(bool drawImage) { drawImage_ = drawImage; }
    bool IsDrawText() const { return drawText_; }
    void SetDrawText(bool drawText) { drawText_ = drawText; }
    std::string GetText() const { return text_; }
    EdgeRect GetTextRect() const { return textRect_; }
    std::uint32_t GetTextColour() const { return textColour_; }
    void SetTextColour(std::uint32_t colour) { textColour_ = colour; }
    // 18 selects the small font, any other value the normal one.
    std::int32_t GetFont() const { return font_; }
    void SetFont(std::int32_t font) { font_ = font; }
    bool UsesTimeFont() const { return useTimeFont_; }
    void SetUseTimeFont(bool useTimeFont) { useTimeFont_ = useTimeFont; }
    // A text longer than its box shows its last lines, where the next letter typed goes, rather
    // than its first (off by default).
    bool IsTextEndInView() const { return textEndInView_; }
    void SetTextEndInView(bool endInView) { textEndInView_ = endInView; }

    Vec2 GetVelocity() const { return velocity_; }
    void SetVelocity(float x, float y) { velocity_ = {x, y}; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    // A second float pair kept for the game modes.
    Vec2 GetExtraVector() const { return extraVector_; }
    void SetExtraVector(float x, float y) { extraVector_ = {x, y}; }
    SpriteBehaviour GetBehaviour() const { return behaviour_; }
    void SetBehaviour(SpriteBehaviour behaviour) { behaviour_ = behaviour; }

    const CollisionOutline& GetOutline() const { return outline_; }

protected:
    // In play; only ships use it.
    bool alive_ = true;

private:
    std::int64_t ClockNow() const;
    void CountFrames();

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
    std::int64_t lastFrameTime_ = 0;  // ms on the clock chosen by useRawClock_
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
    bool textEndInView_ = false;
};
