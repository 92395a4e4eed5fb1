#include "engine/media/Renderer.h"

#include <cmath>

#include "engine/GameEngine.h"
#include "core/Sprite.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerStats.h"
#include "gameplay/Ship.h"
#include "interfaces/SpriteLayer.h"

namespace {

constexpr std::uint32_t kClearWithoutMap = 0xFF000000;
constexpr int kGlyphWidth = 17;
constexpr int kGlyphHeight = 19;
constexpr int kTextInset = 5;
constexpr int kTextBottomInset = 10;
constexpr std::uint32_t kOutlineFill = 0xABABABAB;  // a fill pattern, never a picture's pixel
constexpr int kRaySamples = 33;

// The glyph of a time-font character: digits 0 to 9, then ":" and "-"; -1 for any other.
int GlyphIndex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c == ':') return 10;
    if (c == '-') return 11;
    return -1;
}

}  // namespace

Renderer::Renderer(GameEngine& engine, const platform::Services& window, int width, int height, int bitsPerPixel,
                   bool windowed)
    : device_(std::make_unique<DXDevice>()), engine_(engine) {
    device_->SetWindow(window, width, height, bitsPerPixel, windowed);
    for (int d = 0; d < 360; ++d) {
        cosTable_[d] = std::cos(DegToRad(static_cast<float>(d)));
        sinTable_[d] = std::sin(DegToRad(static_cast<float>(d)));
    }
}

Renderer::~Renderer() {
    device_.reset();
    ReleaseAllTextures();
}

void Renderer::Init() {
    device_->InitGraphics();
    textures_.Reset();
    showLinks_ = false;
}

// --- frames ---

void Renderer::SortObjects(std::vector<Sprite*>& objects) {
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
    SortObjects(objects);
    RestoreSurfaces();

    const Sprite* map = engine_.GetMap();
    device_->BeginFrame(map ? map->GetColourKey() : kClearWithoutMap);
    device_->BeginSprites();

    if (Sprite* cursor = engine_.GetCursorSprite()) {
#ifdef QUORVEL_DEVELOPER
        cursor->SetVisible(true);
#else
        cursor->SetVisible(false);
#endif
    }

    const Passes passes = FindPasses(objects);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Sprite& sprite = *objects[i];
        // The background layer is never drawn: the clear colour stands behind the map.
        if (sprite.GetLayer() != LAYER_BACKGROUND) DrawSprite(sprite);
        if (static_cast<std::ptrdiff_t>(i) == passes.under) DrawShipOverlays(true);
        if (static_cast<std::ptrdiff_t>(i) == passes.over) {
            DrawShipOverlays(false);
            DrawParticles();
        }
    }

    DrawAnnouncer();
    device_->EndSprites();
    device_->EndFrame();
}

void Renderer::RestoreSurfaces() { device_->RestoreSurfaces(); }

void Renderer::DrawSprite(Sprite& sprite) {
    if (sprite.IsDrawImage() && sprite.IsVisible() && sprite.GetTexture() != -1) {
        const EdgeRect frame = sprite.FrameRect();
        const TextureId id = sprite.GetTexture();
        if (TextureEntry* entry = textures_.Get(id)) {
            const Vec2i pivot = sprite.GetPivot();
            const Vec2 centre{static_cast<float>(pivot.x), static_cast<float>(pivot.y)};
            const float angle = DegToRad(sprite.GetRotation());
            const std::int32_t result = device_->DrawSprite(entry->texture.get(), frame, sprite.GetScale(), centre,
                                                            angle, sprite.GetPosition(), sprite.GetColour());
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
    if (sprite.UsesTimeFont()) {
        DrawTimeFontText(text, rect);
        return;
    }
    EdgeRect inner;
    inner.left = rect.left + kTextInset;
    inner.top = rect.top + kTextInset;
    inner.right = rect.right - kTextInset;
    inner.bottom = rect.bottom - kTextBottomInset;
    const std::uint32_t flags =
        sprite.GetFont() == kSmallFontSelector ? kDrawTextWordBreak : (kDrawTextCentre | kDrawTextWordBreak);
    device_->EndSprites();
    device_->BeginText();
    device_->DrawString(text, sprite.GetFont(), static_cast<std::int32_t>(text.size()), inner, flags,
                        sprite.GetTextColour());
    device_->EndText();
    device_->BeginSprites();
}

void Renderer::DrawTimeFontText(const std::string& text, const EdgeRect& rect) {
    const std::vector<Sprite*>& glyphs = engine_.GetTimeFontSprites();
    const int count = static_cast<int>(text.size());
    int x = rect.left + (rect.right - rect.left) / 2 - (kGlyphWidth * count) / 2;
    const int y = rect.top + (rect.bottom - rect.top) / 2 - kGlyphHeight / 2;
    for (char c : text) {
        // A character without a glyph keeps its place and shows nothing.
        const int index = GlyphIndex(c);
        Sprite* glyph =
            (index >= 0 && static_cast<std::size_t>(index) < glyphs.size()) ? glyphs[static_cast<std::size_t>(index)]
                                                                              : nullptr;
        if (glyph) {
            glyph->SetPosition(static_cast<float>(x), static_cast<float>(y));
            glyph->SetVisible(true);
            DrawSprite(*glyph);
            glyph->SetVisible(false);
        }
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
    if (frame >= 0) effect->SetFrame(frame);
    effect->SetVisible(true);
    DrawSprite(*effect);
    effect->SetVisible(false);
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
            if (ship->IsIt()) DrawOverlay(engine_.GetTaggedStripSprite(), colour, {at.x - 44, at.y - 58}, h, kOwnFrame);
            if (ship->IsThrusting() && !ship->IsProtected() && alive) {
                // The flame sits behind the ship and turns with it about a point near its tail.
                const Vec2i pivot = ship->GetPivot();
                const Vec2i a{static_cast<int>(static_cast<float>(pivot.x) + at.x) - 15,
                              static_cast<int>(static_cast<float>(pivot.y) + at.y) - 12};
                const Vec2i p{pivot.x - 16 + static_cast<int>(at.x), pivot.y + 1 + static_cast<int>(at.y)};
                const float dx = static_cast<float>(p.x - a.x);
                const float dy = static_cast<float>(p.y - a.y);
                const float c = cosTable_[heading];
                const float sn = sinTable_[heading];
                const Vec2 flame{static_cast<float>(a.x + static_cast<int>(dx * c + dy * sn)),
                                 static_cast<float>(a.y + static_cast<int>(-dx * sn + dy * c))};
                DrawOverlay(engine_.GetThrustSprite(), (colour & 0xFFFFFF00u) | 0x94u, flame, h, kOwnFrame);
            }
            continue;
        }
        if (!alive) continue;
        const bool effects = ship->ShowsEffects();
        if (ship->IsLowHealth()) DrawOverlay(engine_.GetFlashSprite(), colour, at, h, kOwnFrame);
        if (ship->IsLowFuel()) DrawOverlay(engine_.GetLowFuelSprite(), colour, at, h, kOwnFrame);
        if (ship->IsFrozen()) DrawOverlay(engine_.GetFrozenSprite(), colour, at, h, kOwnFrame);
        if (special < 0.4f && effects) {
            DrawOverlay(engine_.GetSpecialOnSprite(), colour, {at.x - 115, at.y - 122}, 0.0f,
                        static_cast<int>(special / 0.05f));
        }
        if (ship->IsBouncy() && effects) {
            DrawOverlay(engine_.GetBouncyShieldSprite(), colour, {at.x - 22, at.y - 32}, 0.0f,
                        ship->SecondsSinceHit() > 0.25f ? 0 : kOwnFrame);
            DrawOverlay(engine_.GetGreenShipSprite(), colour, at, h, kOwnFrame);
        }
        if (ship->IsBoosted()) {
            DrawOverlay(engine_.GetStrikeShieldSprite(), colour, {at.x - 16, at.y - 24}, 0.0f,
                        special < 4.0f ? 0 : kOwnFrame);
        }
        if (ship->IsCloaked()) {
            DrawOverlay(engine_.GetProfShieldSprite(), colour, {at.x - 16, at.y - 24}, 0.0f,
                        special < 2.0f ? 0 : kOwnFrame);
        }
        if (ship->IsFieldOn()) {
            const int frame = static_cast<int>(special / 0.1f) % 9;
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
    PlayerStats& stats = *engine_.GetPlayerStats();
    int i = 0;
    for (; i < players; ++i) {
        const Ship* owned = engine_.GetShip(stats.GetShipIndex(i));
        if (owned && owned->GetId() == ship.GetId()) break;
    }
    return i;
}

void Renderer::DrawParticles() {
    // The particle system's live particles are drawn here once it exists.
}

void Renderer::DrawAnnouncer() { engine_.GetFrontEnd().DrawAnnouncer(); }

// --- textures ---

TextureId Renderer::LoadTexture(const std::string& fileName, std::int32_t width, std::int32_t height,
                                std::uint32_t colourKey) {
    return textures_.Load(fileName, width, height, colourKey, *device_);
}

void Renderer::RestoreDevice() {
    ReleaseAllTextures();
    device_->ReleaseGraphics();
    device_->InitGraphics();
    ReloadAllTextures();
}

// --- collision mask and pixel tests ---

int Renderer::WholeDegree(float rotation) const {
    int degree = static_cast<int>(rotation) % 360;
    if (degree < 0) degree += 360;
    return degree;
}

Vec2 Renderer::Turn(Vec2 point, Vec2 centre, int degree) const {
    RotatePoint(point, centre.x, centre.y, cosTable_[degree], sinTable_[degree]);
    return point;
}

Vec2 Renderer::TurnBack(Vec2 point, Vec2 centre, int degree) const {
    // The same turn with the sine's sign changed undoes it.
    RotatePoint(point, centre.x, centre.y, cosTable_[degree], -sinTable_[degree]);
    return point;
}

void Renderer::BuildCollisionMask(Sprite* map, const std::vector<Sprite*>& obstacles) {
    mask_.Clear();
    if (map && map->GetTexture() != -1) StampMask(map);
    for (Sprite* obstacle : obstacles) StampMask(obstacle);
}

void Renderer::StampMask(Sprite* sprite) {
    if (!sprite || sprite->GetTexture() == -1) return;
    const TextureEntry* entry = textures_.Get(sprite->GetTexture());
    if (!entry || !entry->texture) return;
    const Vec2i size = sprite->GetTextureSize();
    EdgeRect whole;
    whole.right = size.x;
    whole.bottom = size.y;
    const Vec2i position = sprite->GetPositionInt();
    mask_.Stamp(entry->texture->Lock(whole), position.x, position.y);
}

void Renderer::BuildOutline(Sprite& sprite) {
    const EdgeRect frame = sprite.FrameRect();
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    const TextureEntry* entry = textures_.Get(sprite.GetTexture());
    if (!entry || !entry->texture || w <= 0 || h <= 0) return;
    EdgeRect first;
    first.right = w;
    first.bottom = h;
    const PixelView pixels = entry->texture->Lock(first);
    const std::uint32_t key = sprite.GetColourKey();
    const Vec2i pivot = sprite.GetPivot();
    const float px = static_cast<float>(pivot.x);
    const float py = static_cast<float>(pivot.y);

    auto cast = [&](int sx, int sy) {
        const float fx = static_cast<float>(sx);
        const float fy = static_cast<float>(sy);
        for (int k = 0; k < kRaySamples; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(kRaySamples);
            const int ix = static_cast<int>(fx + (px - fx) * t);
            const int iy = static_cast<int>(fy + (py - fy) * t);
            std::uint32_t argb = 0;
            // A sample off the frame or the picture (a pivot outside the image) is not solid.
            if (!pixels.Read(ix, iy, argb)) continue;
            if (argb != key && argb != 0 && argb != kOutlineFill) {
                sprite.AddOutlinePoint(ix, iy);
                return;
            }
        }
    };
    for (int i = 0; i < w; i += 3) cast(i, 0);
    for (int i = 0; i < w; i += 3) cast(i, h - 1);
    for (int k = 0; k < h; k += 2) cast(0, k);
    for (int k = 0; k < h; k += 2) cast(w - 1, k);
}

MaskHit Renderer::TestMaskCollision(Sprite& sprite, Sprite* map) {
    (void)map;
    const Vec2 position = sprite.GetPosition();
    const Vec2i pivot = sprite.GetPivot();
    const Vec2 centre{position.x + static_cast<float>(pivot.x), position.y + static_cast<float>(pivot.y)};
    const int degree = WholeDegree(sprite.GetRotation());
    int count = 0;
    MaskHit result = MASK_CLEAR;
    for (const Vec2i& p : sprite.GetOutline()) {
        const Vec2 q =
            Turn(Vec2{static_cast<float>(p.x) + position.x, static_cast<float>(p.y) + position.y}, centre, degree);
        if (!(q.x > 0.0f && q.x < 1024.0f && q.y > 0.0f && q.y < 768.0f)) continue;
        if (!mask_.IsObstacle(static_cast<int>(q.x), static_cast<int>(q.y))) continue;
        result = MASK_TOUCH;
        ++count;
        if (sprite.GetLayer() == LAYER_SHIP) {
            ContactGrid grid;
            mask_.FillContactGrid(q.x, q.y, grid);
            StoreContact(sprite, p, grid);
        }
    }
    if (count > 3) result = MASK_OVERLAP;
    return result;
}

void Renderer::StoreContact(Sprite& ship, Vec2i point, const ContactGrid& grid) {
    // The layer says ship, but a plug-in can put any sprite there: only a real ship keeps them.
    Ship* real = dynamic_cast<Ship*>(&ship);
    if (!real) return;
    real->SetContactPoint(point.x, point.y);
    real->SetContactGrid(grid);
}

void Renderer::LowerCornerBounds(Sprite& sprite, int& minX, int& minY, int degree) {
    const Vec2 position = sprite.GetPosition();
    const Vec2i pivot = sprite.GetPivot();
    const Vec2 centre{position.x + static_cast<float>(pivot.x), position.y + static_cast<float>(pivot.y)};
    const EdgeRect frame = sprite.FrameRect();
    const float w = static_cast<float>(frame.right - frame.left);
    const float h = static_cast<float>(frame.bottom - frame.top);
    const Vec2 corners[4] = {{position.x, position.y},
                             {position.x + w, position.y},
                             {position.x + w, position.y + h},
                             {position.x, position.y + h}};
    for (const Vec2& corner : corners) {
        const Vec2 turned = Turn(corner, centre, degree);
        if (static_cast<float>(minX) > turned.x) minX = static_cast<int>(turned.x);
        if (static_cast<float>(minY) > turned.y) minY = static_cast<int>(turned.y);
    }
}

bool Renderer::SpritesOverlap(Sprite& a, Sprite& b) {
    const Vec2i aInt = a.GetPositionInt();
    const Vec2i bInt = b.GetPositionInt();
    const Vec2 aPosition{static_cast<float>(aInt.x), static_cast<float>(aInt.y)};
    const Vec2 bPosition{static_cast<float>(bInt.x), static_cast<float>(bInt.y)};
    const int aDegree = WholeDegree(a.GetRotation());
    const int bDegree = WholeDegree(b.GetRotation());
    const Vec2 aCentre{aPosition.x + static_cast<float>(a.GetPivot().x), aPosition.y + static_cast<float>(a.GetPivot().y)};
    const Vec2 bCentre{bPosition.x + static_cast<float>(b.GetPivot().x), bPosition.y + static_cast<float>(b.GetPivot().y)};

    int minX = 1024;
    int minY = 768;
    LowerCornerBounds(a, minX, minY, aDegree);
    LowerCornerBounds(b, minX, minY, bDegree);
    if (minX < 0 || minY < 0) return false;

    const EdgeRect frame = b.FrameRect();
    const TextureEntry* entry = textures_.Get(b.GetTexture());
    if (!entry || !entry->texture) return false;
    const PixelView pixels = entry->texture->Lock(frame);
    const float wb = static_cast<float>(frame.right - frame.left);
    const float hb = static_cast<float>(frame.bottom - frame.top);
    const std::uint32_t keyB = b.GetColourKey();

    for (const Vec2i& p : a.GetOutline()) {
        const Vec2 onScreen = Turn(
            Vec2{static_cast<float>(p.x) + aPosition.x, static_cast<float>(p.y) + aPosition.y}, aCentre, aDegree);
        // Into b's own picture: the inverse of the turn b's image was drawn with.
        const Vec2 inB = TurnBack(onScreen, bCentre, bDegree);
        const Vec2 q{inB.x - bPosition.x, inB.y - bPosition.y};
        if (!(q.x > 0.0f && q.x < wb && q.y > 0.0f && q.y < hb)) continue;
        std::uint32_t argb = 0;
        if (!pixels.Read(static_cast<int>(q.x), static_cast<int>(q.y), argb)) continue;
        if ((argb >> 24) != 0 && argb != keyB && argb != 0) return true;
    }
    return false;
}
