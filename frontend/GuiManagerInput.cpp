// The menus' side of the events: the raw key, mouse and pad input that the input manager posts.
#include "frontend/GuiManager.h"

void GuiManager::OnEvent(const GameEvent& event) {
    // The key table, the pad mapping and the mouse of the developer build are not in yet: the
    // menus act on no event so far.
    (void)event;
}
