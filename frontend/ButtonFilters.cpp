#include "frontend/ButtonFilters.h"

#include <map>
#include <vector>

#include "frontend/ButtonAction.h"

namespace {

constexpr std::int32_t BoxItem::*kSides[] = {&BoxItem::up, &BoxItem::down, &BoxItem::left, &BoxItem::right};

// The links of the buttons that stay, passed over the gone ones (by their actions).
void PassOver(std::vector<BoxItem>& items, const std::map<std::int32_t, BoxItem>& gone) {
    for (BoxItem& item : items) {
        if (!IsButtonItem(item) || gone.count(item.button_type)) continue;
        for (std::int32_t BoxItem::*side : kSides) {
            std::int32_t to = item.*side;
            // Bounded: a ring made of gone buttons alone ends as no link.
            for (std::size_t step = 0; step <= gone.size() && gone.count(to); ++step) to = gone.at(to).*side;
            if (gone.count(to) || to == item.button_type) to = -1;
            item.*side = to;
        }
    }
}

}  // namespace

bool IsButtonItem(const BoxItem& item) {
    return item.box_item_type == BOX_ITEM_BUTTON || item.box_item_type == BOX_ITEM_VERSION_BUTTON;
}

void LeaveOutButtons(MenuBox& box, std::int32_t action) {
    std::map<std::int32_t, BoxItem> gone;
    for (const BoxItem& item : box.items) {
        if (IsButtonItem(item) && item.button_type == action) gone.emplace(action, item);
    }
    if (gone.empty()) return;
    std::erase_if(box.items,
                  [action](const BoxItem& item) { return IsButtonItem(item) && item.button_type == action; });
    PassOver(box.items, gone);
}

void BlankButton(MenuBox& box, std::size_t index) {
    if (index >= box.items.size()) return;
    BoxItem& item = box.items[index];
    const BoxItem before = item;
    item.image.clear();
    item.down_image.clear();
    item.message_message.clear();
    item.button_type = BUTTON_NONE;
    if (!IsButtonItem(before) || before.button_type == BUTTON_NONE) return;
    // Another button of the same action still stands: the links to that action find it.
    for (const BoxItem& other : box.items) {
        if (IsButtonItem(other) && other.button_type == before.button_type) return;
    }
    PassOver(box.items, {{before.button_type, before}});
}
