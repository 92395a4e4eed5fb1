#include "frontend/ListSelector.h"

#include "frontend/ButtonAction.h"
#include "frontend/MenuButton.h"

ListSelector::ListSelector() { SetType(WIDGET_LIST); }

ListSelector::~ListSelector() = default;

std::int32_t ListSelector::Size() const { return source_ ? static_cast<std::int32_t>(source_->size()) : 0; }

std::int32_t ListSelector::EntryButtons() const {
    std::int32_t count = 0;
    for (Widget* child : GetChildren()) {
        const MenuButton* button = MenuButton::From(child);
        if (button && IsListEntryAction(button->GetAction())) ++count;
    }
    return count;
}

void ListSelector::Next() {
    // Past the point where the last entry stands in the last button, a step would only empty
    // buttons at the end: the window stops where it shows the most entries.
    if (firstIndex_ + EntryButtons() < Size()) ++firstIndex_;
    Refresh();
}

void ListSelector::Previous() {
    if (firstIndex_ - 1 >= 0) --firstIndex_;
    Refresh();
}

void ListSelector::Refresh() {
    std::int32_t shown = 0;
    for (Widget* child : GetChildren()) {
        MenuButton* button = MenuButton::From(child);
        if (!button || !IsListEntryAction(button->GetAction())) continue;
        const std::int32_t index = firstIndex_ + shown;
        // The text box and colour are the button's own; only the words change.
        const bool inList = index >= 0 && index < Size();
        std::string words;
        if (inList) {
            const std::string& entry = (*source_)[static_cast<std::size_t>(index)];
            words = entryText_ ? entryText_(*button, entry) : entry;
        }
        button->SetText(words, button->GetTextRect(), button->GetTextColour());
        button->SetListIndex(index);
        if (inList) ++shown;
    }
}

bool ListSelector::IsBlankEntry(const MenuButton& button) {
    const auto* list = dynamic_cast<const ListSelector*>(button.GetParent());
    return list && IsListEntryAction(button.GetAction()) &&
           (button.GetListIndex() < 0 || button.GetListIndex() >= list->Size());
}
