/*
 * Reduces a rendered picture to rows of mean colours, one per square block, and checks them
 * against a text file in the source tree. When QUORVEL_UPDATE_GOLDEN is set, it rewrites that file
 * instead. BlockMeans produces the rows on both paths, so stored and fresh rows share one format
 * of six hex digits per cell.
 */
#include "tests/fakes/Golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/SdlImageLoader.h"

namespace fakes {
namespace {

// A shift of 16 gives red, 8 gives green and 0 gives blue. Alpha, in the top byte, is never read.
int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

}  // namespace

std::vector<std::string> BlockMeans(const platform::Image& image, int width, int height, int block) {
    std::vector<std::string> lines;
    width = std::min(width, image.width);
    height = std::min(height, image.height);
    // Integer division drops partial blocks. A width of 100 with blocks of 8 gives 12 cells
    // covering 96 pixels, and the last 4 columns are ignored.
    for (int by = 0; by < height / block; ++by) {
        std::string line;
        for (int bx = 0; bx < width / block; ++bx) {
            int sum[3] = {0, 0, 0};
            for (int y = by * block; y < (by + 1) * block; ++y)
                for (int x = bx * block; x < (bx + 1) * block; ++x) {
                    const std::uint32_t p = image.argb[static_cast<std::size_t>(y) * image.width + x];
                    for (int c = 0; c < 3; ++c) sum[c] += Channel(p, 16 - 8 * c);
                }
            const int n = block * block;
            char cell[8];
            // Means truncate toward zero. The cell buffer holds six hex digits plus the
            // terminator. For example, reds of 10, 11, 12 and 13 in a 2x2 block sum to 46 and give
            // 11, written as 0B.
            std::snprintf(cell, sizeof cell, "%06X",
                          static_cast<unsigned>((sum[0] / n) << 16 | (sum[1] / n) << 8 | (sum[2] / n)));
            line += cell;
        }
        lines.push_back(line);
    }
    return lines;
}

bool CompareWithGolden(const platform::Image& image, int width, int height, int block, const std::string& name,
                       const std::string& description) {
    const std::string path = std::string(QUORVEL_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
    const std::vector<std::string> actual = BlockMeans(image, width, height, block);
    if (std::getenv("QUORVEL_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path);
        out << "# Block means (" << block << " x " << block << ") of " << description << ", RRGGBB.\n";
        for (const std::string& line : actual) out << line << "\n";
        platform::sdl::SavePng(std::string(QUORVEL_RUN_DIR) + "/../tests/" + name + ".png", image);
        return true;
    }

    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "no golden file " << path;
        return false;
    }
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') expected.push_back(line);
    if (expected.size() != actual.size()) {
        ADD_FAILURE() << path << ": " << expected.size() << " rows, the picture has " << actual.size();
        return false;
    }
    int off = 0;
    int worst = 0;
    int blocks = 0;
    for (std::size_t row = 0; row < actual.size(); ++row) {
        if (expected[row].size() != actual[row].size()) {
            ADD_FAILURE() << path << ": row " << row << " has another width";
            return false;
        }
        // Cells are read as fixed six-digit groups. A cell's difference is its largest gap across
        // the three channels.
        for (std::size_t cell = 0; cell + 6 <= actual[row].size(); cell += 6) {
            const auto a = static_cast<std::uint32_t>(std::stoul(actual[row].substr(cell, 6), nullptr, 16));
            const auto e = static_cast<std::uint32_t>(std::stoul(expected[row].substr(cell, 6), nullptr, 16));
            int difference = 0;
            for (int shift : {16, 8, 0}) difference = std::max(difference, std::abs(Channel(a, shift) - Channel(e, shift)));
            worst = std::max(worst, difference);
            if (difference > 4) ++off;
            ++blocks;
        }
    }
    EXPECT_LE(worst, 24) << name;
    // blocks / 50 truncates. 400 blocks allow 8 cells off by more than 4, and fewer than 50 blocks
    // allow none.
    EXPECT_LE(off, blocks / 50) << name;
    // This returns false whether or not the expectations held. The outcome is reported only
    // through gtest.
    return false;
}

}  // namespace fakes
