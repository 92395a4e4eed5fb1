#pragma once
// Every picture of the game, loaded once per file and width for all the sprites that use it and
// counted by its users. Ids are handed out 0, 1, 2 ... in the order of successful loads and never
// reused; they stay valid when the textures are dropped and loaded again for a new device. The
// pixel tests read the pictures through it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/TexturePixels.h"
#include "engine/media/TextureEntry.h"

class DXDevice;

class TextureCache : public TexturePixels {
public:
    // "" gives -1 at once. The first entry (by id) with the same file name, the same width and a
    // height other than 0 is shared: its count grows and its id is returned (the height asked
    // for and the key are not compared). Otherwise the file is loaded under the next id; a load
    // that makes no texture gives -1 and uses no id.
    TextureId Load(const std::string& fileName, std::int32_t width, std::int32_t height, std::uint32_t colourKey,
                   DXDevice& device);
    // The entry of id, or null.
    TextureEntry* Get(TextureId id);
    const TextureEntry* Get(TextureId id) const;
    // One user fewer; the last one frees the entry and its id. Unknown ids are ignored.
    void Release(TextureId id);
    // Frees every texture and keeps the entries with their ids, names, sizes, keys and counts.
    void ReleaseAll();
    // Loads the entry of id again with the same parameters and count; a failed load leaves the
    // id without a texture. Unknown ids are ignored.
    void Reload(TextureId id, DXDevice& device);
    void ReloadAll(DXDevice& device);
    // Forgets every entry and starts the ids at 0 again.
    void Reset();
    // The rectangle of the picture of id; an invalid view while id has no texture.
    PixelView Pixels(TextureId id, const EdgeRect& rect) const override;

    std::size_t Count() const { return entries_.size(); }
    TextureId NextId() const { return nextId_; }

private:
    std::map<TextureId, std::unique_ptr<TextureEntry>> entries_;
    TextureId nextId_ = 0;
};
