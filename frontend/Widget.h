#pragma once
// A picture of a menu screen that can hold other widgets: the box of a screen, or a plain item
// inside it. Buttons, list boxes and text boxes derive from it. Every widget is made by the menu
// manager and owned by the engine's object list; the parent and children pointers own nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "common/MathUtils.h"
#include "core/Sprite.h"

// A widget's type word. A box's type word holds its menu_box_type from the file instead, so the
// word alone never proves the class: see AsButton, AsTextBox.
enum WidgetType : std::int32_t {
    WIDGET_PLAIN = 0,
    WIDGET_TEXT_BOX = 3,
    WIDGET_BUTTON = 4,
    WIDGET_LIST = 5,
};

class Widget : public Sprite {
public:
    // On the widget layer, type WIDGET_PLAIN.
    Widget();
    ~Widget() override;

    // Appends the child and makes this its parent, unless it is one already (by object id);
    // answers its object id either way, -1 for null.
    std::int32_t AddChild(Widget* child);
    // Takes the child out, its parent cleared; answers the index it had, -1 when it is null or
    // no child.
    std::int32_t RemoveChild(Widget* child);
    // The index of the first child with the same object id, -1 when none.
    std::int32_t FindChild(const Widget* child) const;
    const std::vector<Widget*>& GetChildren() const { return children_; }
    // Empties the list; the items have no parent afterwards.
    void ClearChildren();

    Widget* GetParent() const { return parent_; }
    void SetParent(Widget* parent) { parent_ = parent; }
    std::int32_t GetType() const { return type_; }
    void SetType(std::int32_t type) { type_ = type; }
    // A box's unique_menu_box_type.
    std::int32_t GetUniqueType() const { return uniqueType_; }
    void SetUniqueType(std::int32_t uniqueType) { uniqueType_ = uniqueType; }
    // The side the widget slides in from ("RIGHT", "LEFT", "TOP", "BOTTOM") while it slides;
    // empty once it is home.
    std::string GetEntrance() const { return entrance_; }
    void SetEntrance(const std::string& entrance) { entrance_ = entrance; }
    Vec2i GetHome() const { return home_; }
    void SetHome(std::int32_t x, std::int32_t y) { home_ = {x, y}; }

private:
    Widget* parent_ = nullptr;
    std::int32_t type_ = WIDGET_PLAIN;
    std::int32_t uniqueType_ = 0;
    std::vector<Widget*> children_;
    std::string entrance_;
    Vec2i home_;
};
