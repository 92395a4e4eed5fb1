#pragma once
// Golden pictures kept as text: the block means of a rendered region, one row of RRGGBB cells a
// line, in tests/golden/<name>.txt. Renderers differ a little between library versions at the
// edges of shapes and glyphs, so the comparison allows every block 24 per channel and no more
// than 2% of the blocks off by more than 4.
#include <string>
#include <vector>

#include "platform/ImageLoader.h"

namespace fakes {

// The block means of the top-left width x height region of image, block x block pixels a cell.
std::vector<std::string> BlockMeans(const platform::Image& image, int width, int height, int block);

// Compares the region with its golden file and records failures. With QUORVEL_UPDATE_GOLDEN set
// it rewrites the file (and a PNG beside the build's tests for a look) and returns true, so the
// caller can skip; otherwise it returns false.
bool CompareWithGolden(const platform::Image& image, int width, int height, int block, const std::string& name,
                       const std::string& description);

}  // namespace fakes
