#pragma once
// Draws one complete picture per engine frame: the engine's object list in layer order, the
// ship effect overlays between the layers, the particles and the announcer on top. Owns the
// display device, the texture cache and the game's pixel tests (the collision mask among them),
// and answers the physics' two pixel questions through them. One per engine, made by
// GameEngine::Init.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "core/CollisionMask.h"
#include "core/PixelCollision.h"
#include "engine/media/DXDevice.h"
#include "engine/media/TextureCache.h"
#include "platform/Services.h"

class GameEngine;
class Ship;
class Sprite;

class Renderer {
public:
    // The fixed points of a frame in the sorted object list: the ship overlays under the ships
    // follow the first object above the background animations, the overlays over the ships and
    // the particles follow the first object above the ships. -1: that pass is not drawn.
    struct Passes {
        std::ptrdiff_t under = -1;
        std::ptrdiff_t over = -1;
    };

    // Makes the display device and gives it the platform and the mode; nothing is created yet.
    Renderer(GameEngine& engine, const platform::Services& window, int width, int height, int bitsPerPixel,
             bool windowed);
    // The display device goes first, then every texture.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Sets the display up (ends the program on a set-up failure) and starts the texture ids at 0.
    void Init();
    DXDevice& GetDevice() { return *device_; }

    // --- frames ---
    // One frame: sorts the engine's object list in place, clears to the map's colour key (opaque
    // black without a map) and draws everything in order, then presents.
    void RenderFrame();
    // Stable insertion sort by layer, ascending: equal layers keep their order.
    static void SortObjects(std::vector<Sprite*>& objects);
    static Passes FindPasses(const std::vector<Sprite*>& sorted);
    void RestoreSurfaces();
    // The sprite's image (when it draws one, is visible and has a texture), then its text (also
    // when invisible). Advances the sprite's animation.
    void DrawSprite(Sprite& sprite);
    // The effect overlays of every ship, under the ships (it strip, thrust flame) or over them
    // (damage, fuel, freezing, specials, shields, fields, player numbers), drawn with the
    // engine's shared effect sprites in the ship's colour.
    void DrawShipOverlays(bool under);
    // Every live particle, newest first, with the template picture of its type at the particle's
    // frame, scale, angle and colour; a particle without a template picture is skipped.
    void DrawParticles();
    // The announcer's strips and elements, drawn by the front end.
    void DrawAnnouncer();
    // The height a sprite's text rectangle of that width needs for the whole text to show in the
    // font (DrawSprite's insets included); the insets alone without a device that lays text out.
    int TextRectHeight(const std::string& text, std::int32_t font, std::int32_t width);
    // Where DrawSprite lays the sprite's text: its text rectangle less the insets, and the lines
    // there (none for the time font, or without a device that lays text out).
    static EdgeRect TextArea(const Sprite& sprite);
    std::vector<TextLine> TextLines(const Sprite& sprite);
    void SetShowLinks(bool show) { showLinks_ = show; }
    bool GetShowLinks() const { return showLinks_; }
#ifdef QUORVEL_DEVELOPER
    // The developer's view of the computer players, drawn over the arena while the show-links flag
    // is on (the AI-node editor's L), under the sprites of LAYER_HUD and above. DrawAINodes: every link of the AI-node graph as a thick blue
    // line. DrawAILinks: every node as the spawn-point marker with its id, and each computer
    // player's waypoints joined by lines in the player's colour. Nothing without an AI manager.
    void DrawAINodes();
    void DrawAILinks();
#endif

    // --- textures (see TextureCache) ---
    TextureId LoadTexture(const std::string& fileName, std::int32_t width, std::int32_t height,
                          std::uint32_t colourKey);
    TextureEntry* GetTexture(TextureId id) { return textures_.Get(id); }
    void ReleaseTexture(TextureId id) { textures_.Release(id); }
    void ReleaseAllTextures() { textures_.ReleaseAll(); }
    void ReloadAllTextures() { textures_.ReloadAll(*device_); }
    void ReloadTexture(TextureId id) { textures_.Reload(id, *device_); }
    // The window is back: every texture is dropped, the display made anew, the textures loaded
    // again under their old ids.
    void RestoreDevice();

    // --- collision mask and pixel tests (see PixelCollision), on the cached textures ---
    // Rebuilds the mask: all free, then the map's own image when it has one, then each obstacle
    // in order.
    void BuildCollisionMask(Sprite* map, const std::vector<Sprite*>& obstacles) {
        collision_.BuildMask(map, obstacles);
    }
    // Adds the sprite's whole image (all frames) at its whole-pixel position: every pixel whose
    // alpha is not 0. Rotation and scale play no part. Sprites without a texture are skipped.
    void StampMask(Sprite* sprite) { collision_.StampMask(sprite); }
    // Fills the sprite's outline: rays from the edges of frame 0 toward the pivot, each adding
    // the first solid pixel it meets.
    void BuildOutline(Sprite& sprite) { collision_.BuildOutline(sprite); }
    // How many of the sprite's turned outline points lie on obstacle pixels: none, one to three
    // (touch) or more (overlap). A ship keeps its last contact point and the mask around it.
    // The map argument is not used.
    MaskHit TestMaskCollision(Sprite& sprite, Sprite* map);
    // Whether any turned outline point lies on an obstacle pixel, read across the side edges
    // (PixelCollision::TouchesMask); the sprite is told nothing.
    bool TouchesMask(const Sprite& sprite) const { return collision_.TouchesMask(sprite); }
    // How far the sprite can be let down before it touches the mask (PixelCollision::DropRoom).
    float DropRoom(const Sprite& sprite, float reach) const { return collision_.DropRoom(sprite, reach); }
    // How far the sprite must be lifted before it touches the mask no more (PixelCollision::LiftRoom).
    float LiftRoom(const Sprite& sprite, float reach) const { return collision_.LiftRoom(sprite, reach); }
    // The collision mask's count of changes (CollisionMask::Revision).
    std::uint32_t MaskRevision() const { return collision_.Mask().Revision(); }
    // Whether a turned outline point of a lies on a solid pixel of b's current frame. No pixel
    // test is made while a turned frame corner of either lies at -1 or less on either axis.
    bool SpritesOverlap(Sprite& a, Sprite& b) { return collision_.SpritesOverlap(a, b); }
    // Lowers the running minimums by the sprite's frame corners turned by degree about its
    // centre (each corner truncated toward zero).
    void LowerCornerBounds(Sprite& sprite, int& minX, int& minY, int degree) {
        PixelCollision::LowerCornerBounds(sprite, minX, minY, degree);
    }
    const CollisionMask& GetMask() const { return collision_.Mask(); }

private:
    void DrawTimeFontText(const std::string& text, const EdgeRect& rect);
    // One shared effect sprite drawn once at the pose, in the colour; frame -1 keeps its own
    // animation. A missing sprite is skipped.
    void DrawOverlay(Sprite* effect, std::uint32_t colour, Vec2 position, float rotation, int frame);
    // The 0-based index of the player flying the ship, or the player count when nobody does.
    int PlayerNumberOf(const Ship& ship);

    std::unique_ptr<DXDevice> device_;
    GameEngine& engine_;
    TextureCache textures_;
    PixelCollision collision_{textures_};  // reads the pictures of textures_
    bool showLinks_ = false;
};
