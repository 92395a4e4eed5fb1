/*
 * Builds each frame from the engine's sprite list. The list is sorted by layer, the two pass
 * points are found, and the sprites are drawn in order. The ship overlays and particles go in at
 * those points, the developer AI graph before the first HUD-layer sprite, and the announcer last.
 * Every picture goes through the texture cache. A draw that returns kInvalidCall reloads its
 * texture and tries once more. Text leaves the sprite batch for a text batch and reopens the
 * sprite batch after. Shared effect and glyph sprites are posed, shown for one draw, then hidden
 * again.
 */
#include "engine/media/Renderer.h"

#include "core/DegreeTable.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "gameplay/Map.h"
#include "gameplay/ParticleSystem.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/Ship.h"
#include "interfaces/SpriteLayer.h"
#if defined(QUORVEL_DEVELOPER) && defined(QUORVEL_COMPUTER_PLAYERS)
#include "gameplay/ai/PlayerAIManager.h"
#endif

namespace {

constexpr std::uint32_t kClearWithoutMap = 0xFF000000;
// The time font's cell size. DrawTimeFontText centres on it and steps by it.
constexpr int kGlyphWidth = 17;
constexpr int kGlyphHeight = 19;
// TextArea and TextRectHeight share these insets, so the height measured matches where text is
// drawn.
constexpr int kTextInset = 5;
constexpr int kTextBottomInset = 10;

// A sprite's text: the small font from the left edge, any other centred; both word-wrapped.
std::uint32_t TextFlags(std::int32_t font) {
    return font == kSmallFontSelector ? kDrawTextWordBreak : (kDrawTextCentre | kDrawTextWordBreak);
}

std::uint32_t TextFlags(const Sprite& sprite) {
    return TextFlags(sprite.GetFont()) | (sprite.IsTextEndInView() ? kDrawTextEndInView : 0u);
}

// The glyph of a time-font character: digits 0 to 9, then ":" and "-"; -1 for any other.
int GlyphIndex(char c) {
    // An index into GetTimeFontSprites: '7' gives 7, ':' gives 10, 'a' gives -1.
    if (c >= '0' && c <= '9') return c - '0';
    if (c == ':') return 10;
    if (c == '-') return 11;
    return -1;
}

}  // namespace

Renderer::Renderer(GameEngine& engine, const platform::Services& window, int width, int height, int bitsPerPixel,
                   bool windowed)
    : device_(std::make_unique<DXDevice>()), engine_(engine) {
    // Only records the window and mode; Init creates the graphics.
    device_->SetWindow(window, width, height, bitsPerPixel, windowed);
}

Renderer::~Renderer() {
    device_.reset();
    ReleaseAllTextures();
}

void Renderer::Init() {
    device_->InitGraphics();
    // Texture ids count from 0 again after every Init.
    textures_.Reset();
    showLinks_ = false;
}

// --- frames ---

void Renderer::SortObjects(std::vector<Sprite*>& objects) {
    // Layers [3, 1, 3']: at i=1 the 1 moves before the 3, giving [1, 3, 3']. At i=2, 3 > 3' is
    // false, so 3' stays after 3. The strict comparison keeps equal layers in order.
    for (std::size_t i = 1; i < objects.size(); ++i) {
        Sprite* moving = objects[i];
        std::size_t j = i;
        while (j > 0 && objects[j - 1]->GetLayer() > moving->GetLayer()) {
            objects[j] = objects[j - 1];
            --j;
        }
        objects[j] = moving;
    }
}

// Both tests run on the same i before the break, so under is still set when one sprite is the
// first above both layers. With nothing above LAYER_SHIP, over stays -1 and that frame has no
// over-ship overlays or particles.
Renderer::Passes Renderer::FindPasses(const std::vector<Sprite*>& sorted) {
    Passes passes;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const SpriteLayer layer = sorted[i]->GetLayer();
        if (passes.under < 0 && layer > LAYER_BG_ANIM) passes.under = static_cast<std::ptrdiff_t>(i);
        if (passes.over < 0 && layer > LAYER_SHIP) {
            passes.over = static_cast<std::ptrdiff_t>(i);
            break;
        }
    }
    return passes;
}

void Renderer::RenderFrame() {
    std::vector<Sprite*>& objects = engine_.GetObjectList();
    // Sorted in place, so the engine's own list stays in layer order afterwards.
    SortObjects(objects);
    RestoreSurfaces();

    const Sprite* map = engine_.GetMap();
    // The frame is cleared to the map's colour key, which is what shows behind the map.
    device_->BeginFrame(map ? map->GetColourKey() : kClearWithoutMap);
    device_->BeginSprites();

    if (Sprite* cursor = engine_.GetCursorSprite()) {
#ifdef QUORVEL_DEVELOPER
        cursor->SetVisible(true);
#else
        cursor->SetVisible(false);
#endif
    }

    // Computed after the sort, so the indices match the drawing loop below.
    const Passes passes = FindPasses(objects);
#ifdef QUORVEL_DEVELOPER
    // The graph belongs to the arena: drawn over all of it, but under what stands over the arena
    // (the display, the menus, the node editor's help on its panel, the cursor), whose words
    // would otherwise be lost under its lines and ids.
    bool linksDrawn = !showLinks_;
    // linksDrawn starts true when showLinks_ is off, so the lambda never draws. When it is on, the
    // graph is drawn at most once per frame.
    const auto drawLinks = [this, &linksDrawn] {
        if (linksDrawn) return;
        DrawAINodes();
        DrawAILinks();
        linksDrawn = true;
    };
#endif
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Sprite& sprite = *objects[i];
#ifdef QUORVEL_DEVELOPER
        // The first sprite at LAYER_HUD or above brings the graph before it is drawn itself.
        if (sprite.GetLayer() >= LAYER_HUD) drawLinks();
#endif
        // The background layer is never drawn: the clear colour stands behind the map.
        if (sprite.GetLayer() != LAYER_BACKGROUND) DrawSprite(sprite);
        // Each pass follows the sprite at its index. When under and over are the same index, the
        // under-ship pass runs first.
        if (static_cast<std::ptrdiff_t>(i) == passes.under) DrawShipOverlays(true);
        if (static_cast<std::ptrdiff_t>(i) == passes.over) {
            DrawShipOverlays(false);
            DrawParticles();
        }
    }

#ifdef QUORVEL_DEVELOPER
    // Covers frames with no HUD-layer sprite; it does nothing when the graph is already drawn.
    drawLinks();
#endif
    DrawAnnouncer();
    device_->EndSprites();
    device_->EndFrame();
}

void Renderer::RestoreSurfaces() { device_->RestoreSurfaces(); }

void Renderer::DrawSprite(Sprite& sprite) {
    // A texture id of -1 means the sprite has no picture.
    if (sprite.IsDrawImage() && sprite.IsVisible() && sprite.GetTexture() != -1) {
        const EdgeRect frame = sprite.FrameRect();
        const TextureId id = sprite.GetTexture();
        if (TextureEntry* entry = textures_.Get(id)) {
            const Vec2i pivot = sprite.GetPivot();
            const Vec2 centre{static_cast<float>(pivot.x), static_cast<float>(pivot.y)};
            // The sprite keeps its rotation in degrees; the device takes radians.
            const float angle = DegToRad(sprite.GetRotation());
            const std::int32_t result = device_->DrawSprite(entry->texture.get(), frame, sprite.GetScale(), centre,
                                                            angle, sprite.GetPosition(), sprite.GetColour());
            // The texture is reloaded and the draw retried once; the retry's result is not
            // checked.
            if (result == platform::render::kInvalidCall) {
                ReloadTexture(id);
                if (TextureEntry* reloaded = textures_.Get(id))
                    device_->DrawSprite(reloaded->texture.get(), frame, sprite.GetScale(), centre, angle,
                                        sprite.GetPosition(), sprite.GetColour());
            }
        }
    }

    if (!sprite.IsDrawText()) return;
    const std::string text = sprite.GetText();
    if (text.empty()) return;
    const EdgeRect rect = sprite.GetTextRect();
    // Time-font text is drawn with glyph sprites and stays in the sprite batch.
    if (sprite.UsesTimeFont()) {
        DrawTimeFontText(text, rect);
        return;
    }
    // DrawString needs the text batch, and the sprite batch is reopened so the caller's following
    // draws still work.
    device_->EndSprites();
    device_->BeginText();
    device_->DrawString(text, sprite.GetFont(), static_cast<std::int32_t>(text.size()), TextArea(sprite),
                        TextFlags(sprite), sprite.GetTextColour());
    device_->EndText();
    device_->BeginSprites();
}

EdgeRect Renderer::TextArea(const Sprite& sprite) {
    const EdgeRect rect = sprite.GetTextRect();
    // A text rect with top 0, bottom 100, left 0, right 200 becomes top 5, bottom 90, left 5,
    // right 195.
    return EdgeRect{rect.top + kTextInset, rect.bottom - kTextBottomInset, rect.left + kTextInset,
                    rect.right - kTextInset};
}

std::vector<TextLine> Renderer::TextLines(const Sprite& sprite) {
    if (!device_ || sprite.UsesTimeFont()) return {};
    return device_->LayString(sprite.GetText(), sprite.GetFont(), TextArea(sprite), TextFlags(sprite));
}

int Renderer::TextRectHeight(const std::string& text, std::int32_t font, std::int32_t width) {
    // Width 200 is measured at 190. The result adds 15 back for the top and bottom insets.
    const int inner = device_ ? device_->MeasureString(text, font, width - 2 * kTextInset, TextFlags(font)) : 0;
    return inner + kTextInset + kTextBottomInset;
}

void Renderer::DrawTimeFontText(const std::string& text, const EdgeRect& rect) {
    const std::vector<Sprite*>& glyphs = engine_.GetTimeFontSprites();
    const int count = static_cast<int>(text.size());
    // Centres the run with integer division. Over a rect from x 0 to 100, three glyphs start at 50
    // - 51/2 = 25.
    int x = rect.left + (rect.right - rect.left) / 2 - (kGlyphWidth * count) / 2;
    const int y = rect.top + (rect.bottom - rect.top) / 2 - kGlyphHeight / 2;
    for (char c : text) {
        // A character without a glyph keeps its place and shows nothing.
        const int index = GlyphIndex(c);
        Sprite* glyph =
            (index >= 0 && static_cast<std::size_t>(index) < glyphs.size()) ? glyphs[static_cast<std::size_t>(index)]
                                                                              : nullptr;
        if (glyph) {
            // The glyph sprite is shared: posed, shown for this one draw, then hidden again.
            glyph->SetPosition(static_cast<float>(x), static_cast<float>(y));
            glyph->SetVisible(true);
            DrawSprite(*glyph);
            glyph->SetVisible(false);
        }
        // The step is taken even for a character without a glyph.
        x += kGlyphWidth;
    }
}

void Renderer::DrawOverlay(Sprite* effect, std::uint32_t colour, Vec2 position, float rotation, int frame) {
    if (!effect) return;
    // The shared sprite takes the ship's colour (and so its fading) for this one draw only.
    const std::uint32_t saved = effect->GetColour();
    effect->SetColour(colour);
    effect->SetPosition(position);
    effect->SetRotation(rotation);
    // Frame -1 leaves the effect's own animation frame as it is.
    if (frame >= 0) effect->SetFrame(frame);
    effect->SetVisible(true);
    DrawSprite(*effect);
    effect->SetVisible(false);
    // The saved colour is restored so the next ship's draw starts from the sprite's own colour.
    effect->SetColour(saved);
}

void Renderer::DrawShipOverlays(bool under) {
    constexpr int kOwnFrame = -1;  // the frame the effect's animation has reached
    for (Ship* ship : engine_.GetShipList()) {
        if (!ship) continue;
        const std::uint32_t colour = ship->GetColour();
        const Vec2 at = ship->GetPosition();
        const int heading = ship->GetHeading();
        const float h = static_cast<float>(heading);
        const float special = ship->SecondsSinceSpecial();
        const bool alive = ship->IsAlive();
        if (under) {
            // The strip is drawn offset from the ship's position, turned by its heading.
            if (ship->IsIt()) DrawOverlay(engine_.GetTaggedStripSprite(), colour, {at.x - 44, at.y - 58}, h, kOwnFrame);
            if (ship->IsThrusting() && !ship->IsProtected() && alive) {
                // The flame sits behind the ship and turns with it about a point near its tail.
                const Vec2i pivot = ship->GetPivot();
                // Point a lies 15 left of and 12 above the pivot, and p lies 16 left of and 1
                // below it. The offset p - a is turned by the heading from the shared degree
                // table. At heading 0, cos is 1 and sin is 0, so the flame lands on p.
                const Vec2i a{static_cast<int>(static_cast<float>(pivot.x) + at.x) - 15,
                              static_cast<int>(static_cast<float>(pivot.y) + at.y) - 12};
                const Vec2i p{pivot.x - 16 + static_cast<int>(at.x), pivot.y + 1 + static_cast<int>(at.y)};
                const float dx = static_cast<float>(p.x - a.x);
                const float dy = static_cast<float>(p.y - a.y);
                const float c = DegreeTable::Shared().Cos(heading);
                const float sn = DegreeTable::Shared().Sin(heading);
                const Vec2 flame{static_cast<float>(a.x + static_cast<int>(dx * c + dy * sn)),
                                 static_cast<float>(a.y + static_cast<int>(-dx * sn + dy * c))};
                // Keeps the ship's colour but replaces its low byte with 0x94.
                DrawOverlay(engine_.GetThrustSprite(), (colour & 0xFFFFFF00u) | 0x94u, flame, h, kOwnFrame);
            }
            // The under-ship pass ends with each ship's strip and flame.
            continue;
        }
        // A dead ship gets none of the over-ship overlays.
        if (!alive) continue;
        const bool effects = ship->ShowsEffects();
        if (ship->IsLowHealth()) DrawOverlay(engine_.GetFlashSprite(), colour, at, h, kOwnFrame);
        if (ship->IsLowFuel()) DrawOverlay(engine_.GetLowFuelSprite(), colour, at, h, kOwnFrame);
        if (ship->IsFrozen()) DrawOverlay(engine_.GetFrozenSprite(), colour, at, h, kOwnFrame);
        // The opening animation plays for 0.4 s at one frame every 0.05 s: 0.12 s gives frame 2,
        // and frames run from 0 to 7.
        if (special < 0.4f && effects) {
            DrawOverlay(engine_.GetSpecialOnSprite(), colour, {at.x - 115, at.y - 122}, 0.0f,
                        static_cast<int>(special / 0.05f));
        }
        if (ship->IsBouncy() && effects) {
            // Frame 0 is held once the last hit is more than 0.25 s old; before that the shield
            // runs its own animation.
            DrawOverlay(engine_.GetBouncyShieldSprite(), colour, {at.x - 22, at.y - 32}, 0.0f,
                        ship->SecondsSinceHit() > 0.25f ? 0 : kOwnFrame);
            DrawOverlay(engine_.GetGreenShipSprite(), colour, at, h, kOwnFrame);
        }
        if (ship->IsBoosted()) {
            // Frame 0 is held for the first 4 s after the special, then the sprite's own animation
            // takes over.
            DrawOverlay(engine_.GetStrikeShieldSprite(), colour, {at.x - 16, at.y - 24}, 0.0f,
                        special < 4.0f ? 0 : kOwnFrame);
        }
        if (ship->IsCloaked()) {
            DrawOverlay(engine_.GetProfShieldSprite(), colour, {at.x - 16, at.y - 24}, 0.0f,
                        special < 2.0f ? 0 : kOwnFrame);
        }
        if (ship->IsFieldOn()) {
            // Steps every 0.1 s and cycles through 9 frames: 1.25 s gives 12 % 9 = 3.
            const int frame = static_cast<int>(special / 0.1f) % 9;
            // A strength of exactly zero draws no field.
            if (ship->GetFieldStrength() > 0.0f) {
                DrawOverlay(engine_.GetAttractionSprite(), colour, {at.x - 132, at.y - 142}, 0.0f, frame);
            } else if (ship->GetFieldStrength() < 0.0f) {
                DrawOverlay(engine_.GetRepelSprite(), colour, {at.x - 132, at.y - 142}, 0.0f, frame);
            }
        }
        if (ship->IsProtected()) {
            DrawOverlay(engine_.GetPlayerNumbersSprite(), colour, {at.x + 7, at.y - 35}, 0.0f, PlayerNumberOf(*ship));
        }
    }
}

int Renderer::PlayerNumberOf(const Ship& ship) {
    // The first player whose ship it is; the player count when no player owns it.
    const int players = static_cast<int>(engine_.GetPlayerCount());
    // Assumes the engine has player stats.
    PlayerStats& stats = *engine_.GetPlayerStats();
    int i = 0;
    for (; i < players; ++i) {
        const Ship* owned = engine_.GetShip(stats.GetShipIndex(i));
        // Ships are matched by id, not by pointer.
        if (owned && owned->GetId() == ship.GetId()) break;
    }
    return i;
}

void Renderer::DrawParticles() {
    const ParticleSystem* particles = engine_.GetParticleSystem();
    if (!particles) return;
    for (const Particle& particle : particles->GetParticles()) {
        Sprite* sprite = particles->GetTemplate(particle.type);
        if (!sprite) continue;
        const TextureId id = sprite->GetTexture();
        TextureEntry* entry = textures_.Get(id);
        if (!entry) continue;
        // The shared template shows the particle's frame; scaled about the template's pivot, so
        // that the pivot lands on the particle's position whatever the scale.
        sprite->SetFrame(particle.frame);
        const EdgeRect frame = sprite->FrameRect();
        const float k = particle.scale;
        const Vec2i pivot = sprite->GetPivot();
        // Pivot (10, 20) at scale 2 gives centre (20, 40), and the translation is the particle's
        // position minus (20, 40).
        const Vec2 centre{static_cast<float>(pivot.x) * k, static_cast<float>(pivot.y) * k};
        const Vec2 translation{particle.position.x - centre.x, particle.position.y - centre.y};
        const float angle = DegToRad(particle.angle);
        const std::int32_t result =
            device_->DrawSprite(entry->texture.get(), frame, {k, k}, centre, angle, translation, particle.colour);
        // Same single reload-and-retry as DrawSprite.
        if (result == platform::render::kInvalidCall) {
            ReloadTexture(id);
            if (TextureEntry* reloaded = textures_.Get(id))
                device_->DrawSprite(reloaded->texture.get(), frame, {k, k}, centre, angle, translation,
                                    particle.colour);
        }
    }
}

void Renderer::DrawAnnouncer() { engine_.GetFrontEnd().DrawAnnouncer(); }

#ifdef QUORVEL_DEVELOPER
namespace {
constexpr float kLinkLineWidth = 30.0f;
constexpr std::uint32_t kLinkColour = 0xFF0000FF;
constexpr float kWaypointLineWidth = 10.0f;
constexpr std::uint32_t kNodeIdColour = 0xFFFF0000;
constexpr int kNodeMarkerHalf = 10;
constexpr std::int32_t kNormalFont = 22;

Vec2 ToVec2(std::int32_t x, std::int32_t y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// The waypoint lines' colour by the player's number: 1 cyan, 2 yellow, 3 blue, any other green.
std::uint32_t WaypointColour(std::int32_t player) {
    switch (player) {
        case 1: return 0xFF00FFFF;
        case 2: return 0xFFFFFF00;
        case 3: return 0xFF0000FF;
        default: return 0xFF00FF00;
    }
}
}  // namespace

void Renderer::DrawAINodes() {
#ifdef QUORVEL_COMPUTER_PLAYERS
    PlayerAIManager* ai = engine_.GetAIManager();
    if (!ai) return;
    const std::vector<AINode>& nodes = ai->GetNodes();
    for (const AINode& node : nodes) {
        for (const AIChild& link : node.links) {
            // Links name their node by id, looked up among all nodes.
            for (const AINode& target : nodes) {
                if (target.id != link.id) continue;
                device_->DrawLine(ToVec2(node.x, node.y), ToVec2(target.x, target.y), kLinkLineWidth, false,
                                  kLinkColour);
                break;
            }
        }
    }
#endif
}

void Renderer::DrawAILinks() {
#ifdef QUORVEL_COMPUTER_PLAYERS
    PlayerAIManager* ai = engine_.GetAIManager();
    if (!ai) return;
    Sprite* marker = engine_.GetSpawnPointSprite();
    for (const AINode& node : ai->GetNodes()) {
        // Moves the marker back by half its box, so a 20-pixel marker is centred on the node.
        const float x = static_cast<float>(node.x - kNodeMarkerHalf);
        const float y = static_cast<float>(node.y - kNodeMarkerHalf);
        if (marker) {
            marker->SetPosition(x, y);
            marker->SetVisible(true);
            DrawSprite(*marker);
            marker->SetVisible(false);
        }
        // The id is centred in the same 20 by 20 box around the node.
        EdgeRect box;
        box.left = node.x - kNodeMarkerHalf;
        box.top = node.y - kNodeMarkerHalf;
        box.right = node.x + kNodeMarkerHalf;
        box.bottom = node.y + kNodeMarkerHalf;
        // Every node's id switches batches once: sprite to text and back.
        device_->EndSprites();
        device_->BeginText();
        device_->DrawString(std::to_string(node.id), kNormalFont, -1, box, kDrawTextCentre, kNodeIdColour);
        device_->EndText();
        device_->BeginSprites();
    }
    for (const auto& [player, info] : ai->GetShipInfos()) {
        // Only computer players' waypoints are drawn.
        if (!engine_.GetPlayerStats()->IsComputer(player)) continue;
        const std::vector<Vec2i>& points = info.waypoints;
        // Joins consecutive waypoints; fewer than two points draw nothing.
        for (std::size_t i = 1; i < points.size(); ++i) {
            device_->DrawLine(ToVec2(points[i - 1].x, points[i - 1].y), ToVec2(points[i].x, points[i].y),
                              kWaypointLineWidth, false, WaypointColour(player));
        }
    }
#endif
}
#endif

// --- textures ---

TextureId Renderer::LoadTexture(const std::string& fileName, std::int32_t width, std::int32_t height,
                                std::uint32_t colourKey) {
    return textures_.Load(fileName, width, height, colourKey, *device_);
}

void Renderer::RestoreDevice() {
    // The textures are released before the graphics go and reloaded only after InitGraphics, so
    // they are made on the new display.
    ReleaseAllTextures();
    device_->ReleaseGraphics();
    device_->InitGraphics();
    ReloadAllTextures();
}

// --- collision mask and pixel tests ---

MaskHit Renderer::TestMaskCollision(Sprite& sprite, Sprite* map) {
    (void)map;
    return collision_.TestMask(sprite);
}
