/*
 * Loads one cache entry's texture from its file through the device and stores the parameters it
 * was asked for, so that the entry can be reloaded in place.
 */
#include "engine/media/TextureEntry.h"

#include "common/GameLog.h"
#include "engine/media/DXDevice.h"

void TextureEntry::Load(const std::string& name, DXDevice& device, std::int32_t w, std::int32_t h,
                        std::uint32_t key) {
    fileName = name;
    colourKey = key;
    if (fileName.empty()) w = h = 0;
    texture = device.CreateTextureFromFile(fileName, w, h, key);
    if (!texture && !fileName.empty()) WriteGameLog("Unable to load the image " + fileName);
    width = w;
    height = h;
    referenceCount = 1;
}
