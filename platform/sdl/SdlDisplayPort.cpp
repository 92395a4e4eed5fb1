/*
 * Answers the display-mode calls with bookkeeping only: surfaces and clippers are numbers from one
 * counter kept in a live set, and the other calls check membership in it.
 */
#include "platform/sdl/SdlDisplayPort.h"

namespace platform::sdl {

bool SdlDisplayPort::SetDisplayMode(int width, int height, int bitsPerPixel) {
    return width > 0 && height > 0 && (bitsPerPixel == 16 || bitsPerPixel == 24);
}

std::uint32_t SdlDisplayPort::Make() {
    // Numbers start at 1 and are not handed out twice, so 0 stays free as the failure value.
    const std::uint32_t handle = next_++;
    live_.insert(handle);
    return handle;
}

SurfaceHandle SdlDisplayPort::CreateSurface(std::uint32_t, int, int, int) { return Make(); }

SurfaceHandle SdlDisplayPort::GetAttachedSurface(SurfaceHandle surface, std::uint32_t) {
    return Has(surface) ? Make() : 0;
}

ClipperHandle SdlDisplayPort::CreateClipper() { return Make(); }

}  // namespace platform::sdl
