#pragma once
// Event kinds the probe plug-ins post; outside the game's own kinds, so every game listener
// ignores them.
enum ProbeEventKind : int {
    PROBE_HEARD = 1000,
    PROBE_DESTROYED = 1001,
};
