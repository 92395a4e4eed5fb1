/*
 * Keeps a widget's list of children, which point at widgets owned elsewhere: AddChild and
 * RemoveChild keep each child's parent pointer in step with the list, and FindChild, which matches
 * by object id rather than by pointer, stops a widget from being listed twice.
 */
#include "frontend/Widget.h"

#include <iterator>

Widget::Widget() { SetLayer(LAYER_WIDGET); }

Widget::~Widget() = default;

std::int32_t Widget::AddChild(Widget* child) {
    if (!child) return -1;
    if (FindChild(child) == -1) {
        children_.push_back(child);
        child->SetParent(this);
    }
    return child->GetId();
}

std::int32_t Widget::RemoveChild(Widget* child) {
    const std::int32_t index = child ? FindChild(child) : -1;
    if (index == -1) return -1;
    children_.erase(std::next(children_.begin(), index));
    child->SetParent(nullptr);
    return index;
}

std::int32_t Widget::FindChild(const Widget* child) const {
    if (!child) return -1;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->GetId() == child->GetId()) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void Widget::ClearChildren() {
    for (Widget* child : children_) child->SetParent(nullptr);
    children_.clear();
}
