#pragma once
// Read access to a rectangle of a texture's pixels, as the pixel tests lock it. Coordinates are
// relative to the rectangle's top-left corner; every read is checked against both the rectangle
// and the image, so a frame or a pivot outside the picture reads nothing instead of stray memory.
#include <algorithm>
#include <cstdint>

#include "common/MathUtils.h"

struct PixelView {
    const std::uint32_t* pixels = nullptr;  // the whole image, rows packed
    int imageWidth = 0;
    int imageHeight = 0;
    int left = 0;    // the rectangle within the image
    int top = 0;
    int width = 0;   // the rectangle's size
    int height = 0;

    // The whole of an image of width x height packed pixels.
    static PixelView Whole(const std::uint32_t* pixels, int width, int height) {
        PixelView view;
        view.pixels = pixels;
        view.imageWidth = view.width = width;
        view.imageHeight = view.height = height;
        return view;
    }

    // The rectangle (left, top) to (right, bottom) of the same image; an inverted one is empty.
    PixelView Region(const EdgeRect& rect) const {
        PixelView view = *this;
        view.left = rect.left;
        view.top = rect.top;
        view.width = std::max(0, rect.right - rect.left);
        view.height = std::max(0, rect.bottom - rect.top);
        return view;
    }

    bool IsValid() const { return pixels != nullptr; }

    // The ARGB word at (x, y) of the rectangle; false when that is outside the rectangle or
    // the image.
    bool Read(int x, int y, std::uint32_t& argb) const {
        if (!pixels || x < 0 || y < 0 || x >= width || y >= height) return false;
        const int ix = left + x;
        const int iy = top + y;
        if (ix < 0 || iy < 0 || ix >= imageWidth || iy >= imageHeight) return false;
        argb = pixels[static_cast<long>(iy) * imageWidth + ix];
        return true;
    }
};
