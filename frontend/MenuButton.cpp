/*
 * Gives menu buttons their type, checks that a sprite really is a button, lists the textures a
 * button holds, and looks up or clears its neighbour links.
 */
#include "frontend/MenuButton.h"

#include "common/GameLog.h"

MenuButton::MenuButton() { SetType(WIDGET_BUTTON); }

MenuButton::~MenuButton() = default;

MenuButton* MenuButton::From(Sprite* sprite) {
    auto* widget = dynamic_cast<Widget*>(sprite);
    // Layer and type are checked before the class, so a sprite of another layer or type returns
    // null without a log line.
    if (!widget || widget->GetLayer() != LAYER_WIDGET || widget->GetType() != WIDGET_BUTTON) return nullptr;
    auto* button = dynamic_cast<MenuButton*>(widget);
    if (!button) WriteGameLog("Widget " + std::to_string(widget->GetId()) + " has a button's type but is no button");
    return button;
}

std::vector<std::int32_t> MenuButton::HeldTextures() const { return {imageTexture_, downTexture_, spareTexture_}; }

MenuButton* MenuButton::GetNeighbour(int direction) const {
    switch (direction) {
        case 0: return up_;
        case 1: return down_;
        case 2: return left_;
        case 3: return right_;
        default: return nullptr;
    }
}

void MenuButton::ForgetNeighbour(const MenuButton* button) {
    // Each of the four links is checked on its own, so a button that is several neighbours at once
    // is cleared from every one of them.
    for (MenuButton** link : {&up_, &down_, &left_, &right_}) {
        if (*link == button) *link = nullptr;
    }
}
