/*
 * Keeps the cached pictures in a map ordered by id, sharing an entry between loads and freeing it
 * when its count runs out. ReleaseAll keeps the entries and drops only their textures, and
 * ReloadAll then fills them again from their stored parameters.
 */
#include "engine/media/TextureCache.h"

#include "engine/media/DXDevice.h"

TextureId TextureCache::Load(const std::string& fileName, std::int32_t width, std::int32_t height,
                             std::uint32_t colourKey, DXDevice& device) {
    if (fileName.empty()) return -1;
    // A linear scan in id order, so the lowest matching id wins; an entry whose texture was
    // dropped by ReleaseAll still matches.
    for (auto& [id, entry] : entries_) {
        if (entry->fileName == fileName && entry->width == width && entry->height != 0) {
            ++entry->referenceCount;
            return id;
        }
    }
    auto entry = std::make_unique<TextureEntry>();
    entry->Load(fileName, device, width, height, colourKey);
    // The failed entry is discarded before an id is taken, so nextId_ does not move.
    if (!entry->texture) return -1;
    const TextureId id = nextId_++;
    entries_[id] = std::move(entry);
    return id;
}

TextureEntry* TextureCache::Get(TextureId id) {
    auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : found->second.get();
}

const TextureEntry* TextureCache::Get(TextureId id) const {
    auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : found->second.get();
}

PixelView TextureCache::Pixels(TextureId id, const EdgeRect& rect) const {
    const TextureEntry* entry = Get(id);
    return entry && entry->texture ? entry->texture->Lock(rect) : PixelView{};
}

void TextureCache::Release(TextureId id) {
    auto found = entries_.find(id);
    if (found == entries_.end() || !found->second) return;
    // A count above 1 only goes down; at 1 or below the entry is erased, and its id is never
    // handed out again because nextId_ only grows.
    if (found->second->referenceCount > 1) {
        --found->second->referenceCount;
        return;
    }
    entries_.erase(found);
}

void TextureCache::ReleaseAll() {
    for (auto& [id, entry] : entries_) {
        // Recorded before the texture goes, since the copy goes with it and a later reload must
        // know to make it again.
        if (entry->texture && entry->texture->HasPixelCopy()) entry->pixelsRead = true;
        entry->texture.reset();
    }
}

void TextureCache::Reload(TextureId id, DXDevice& device) {
    auto found = entries_.find(id);
    if (found == entries_.end() || !found->second) return;
    // Every parameter is copied out before the reset, because old refers to the entry being
    // destroyed; the old texture is freed before the new one loads.
    const TextureEntry& old = *found->second;
    const std::string fileName = old.fileName;
    const std::int32_t width = old.width;
    const std::int32_t height = old.height;
    const std::int32_t count = old.referenceCount;
    const std::uint32_t key = old.colourKey;
    // The flag covers a preceding ReleaseAll; the live copy covers a Reload called with the
    // texture still present.
    const bool pixelsRead = old.pixelsRead || (old.texture && old.texture->HasPixelCopy());
    found->second.reset();
    auto fresh = std::make_unique<TextureEntry>();
    fresh->Load(fileName, device, width, height, key);
    fresh->referenceCount = count;
    fresh->pixelsRead = pixelsRead;
    // Makes the CPU copy now, which also performs the deferred upload through Handle.
    if (pixelsRead && fresh->texture) fresh->texture->Lock();
    found->second = std::move(fresh);
}

void TextureCache::ReloadAll(DXDevice& device) {
    // Reload replaces only the mapped value and never the key, so the iteration stays valid.
    for (auto& [id, entry] : entries_) Reload(id, device);
}

void TextureCache::Reset() {
    // After this, ids start again at 0 and may repeat earlier ones.
    entries_.clear();
    nextId_ = 0;
}
