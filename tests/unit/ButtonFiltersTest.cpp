// Buttons left out or blanked before a screen is built: the arrows pass over the gap, however
// many buttons in a row are gone, and never into one that is gone or back onto the button itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MenuScreen.h"
#include "frontend/ButtonAction.h"
#include "frontend/ButtonFilters.h"

namespace {

BoxItem Button(std::int32_t action, std::int32_t up, std::int32_t down, std::int32_t left = -1,
               std::int32_t right = -1) {
    BoxItem item;
    item.box_item_type = BOX_ITEM_BUTTON;
    item.image = "b.png";
    item.message_message = "B" + std::to_string(action);
    item.button_type = action;
    item.up = up;
    item.down = down;
    item.left = left;
    item.right = right;
    return item;
}

// A ring of five buttons down a column (actions 1 to 5), a picture between the second and third.
MenuBox Column() {
    MenuBox box;
    box.items = {Button(1, 5, 2), Button(2, 1, 3)};
    BoxItem picture;
    picture.box_item_type = BOX_ITEM_ANIMATED;
    picture.image = "p.png";
    box.items.push_back(picture);
    box.items.push_back(Button(3, 2, 4, 4, 4));
    box.items.push_back(Button(4, 3, 5, 3, 3));
    box.items.push_back(Button(5, 4, 1));
    return box;
}

const BoxItem& Find(const MenuBox& box, std::int32_t action) {
    for (const BoxItem& item : box.items) {
        if (item.box_item_type == BOX_ITEM_BUTTON && item.button_type == action) return item;
    }
    static const BoxItem none;
    ADD_FAILURE() << "no button " << action;
    return none;
}

}  // namespace

TEST(ButtonFilters, ButtonsLeftOutOrBlankedArePassedOverByTheArrows) {
    // Two in a row left out: 2 and 3 go, the picture stays, 1 and 4 lead to each other.
    MenuBox out = Column();
    LeaveOutButtons(out, 2);
    LeaveOutButtons(out, 3);
    LeaveOutButtons(out, 42);  // none of that action: nothing changes
    ASSERT_EQ(out.items.size(), 4u);
    EXPECT_EQ(out.items[1].box_item_type, BOX_ITEM_ANIMATED);
    EXPECT_EQ(Find(out, 1).down, 4);
    EXPECT_EQ(Find(out, 4).up, 1);
    // 4's left and right led to 3, whose own lead back to 4: none, not 4 itself.
    EXPECT_EQ(Find(out, 4).left, -1);
    EXPECT_EQ(Find(out, 4).right, -1);

    // Blanked, the place stays: no pictures, no words, no action; the links pass over it alike.
    MenuBox blank = Column();
    BlankButton(blank, 1);
    BlankButton(blank, 3);
    ASSERT_EQ(blank.items.size(), 6u);
    for (const std::size_t k : {std::size_t{1}, std::size_t{3}}) {
        EXPECT_EQ(blank.items[k].button_type, BUTTON_NONE);
        EXPECT_EQ(blank.items[k].image, "");
        EXPECT_EQ(blank.items[k].message_message, "");
    }
    EXPECT_EQ(Find(blank, 1).down, 4);
    EXPECT_EQ(Find(blank, 4).up, 1);
    EXPECT_EQ(Find(blank, 4).left, -1);

    // Every button of a ring gone: nothing is left to lead to.
    MenuBox ring;
    ring.items = {Button(1, 2, 2), Button(2, 1, 1), Button(3, 1, 2)};
    LeaveOutButtons(ring, 1);
    LeaveOutButtons(ring, 2);
    ASSERT_EQ(ring.items.size(), 1u);
    EXPECT_EQ(ring.items[0].up, -1);
    EXPECT_EQ(ring.items[0].down, -1);
}
