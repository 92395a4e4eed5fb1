#pragma once
#include <cstdint>
#include <string>

// What "./data/players/init.xml" remembers between runs.
struct Settings {
    // Not 0 until the first match of an installation has started; the first run shows the
    // first game tip.
    std::int32_t firsttime = 0;
    // The address that the web-page button opens.
    std::string webpage;
};
