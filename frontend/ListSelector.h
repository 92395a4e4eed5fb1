#pragma once
// A box that shows a window onto a list of strings: its entry buttons (the children whose action
// is a list-entry action), in child order, show the entries from firstIndex on.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/Widget.h"

class MenuButton;

class ListSelector : public Widget {
public:
    // Type WIDGET_LIST, no list, window at the first entry.
    ListSelector();
    ~ListSelector() override;

    // The list shown; not owned. Without one the list counts as empty.
    const std::vector<std::string>* GetSource() const { return source_; }
    void SetSource(const std::vector<std::string>* source) { source_ = source; }
    std::int32_t GetFirstIndex() const { return firstIndex_; }
    void SetFirstIndex(std::int32_t firstIndex) { firstIndex_ = firstIndex; }
    // What an entry button shows for its entry; without one, the entry as it stands.
    using EntryText = std::function<std::string(const MenuButton& button, const std::string& entry)>;
    void SetEntryText(EntryText entryText) { entryText_ = std::move(entryText); }

    // Scrolls one entry on while the list's last entry is below the window; redraws.
    void Next();
    // Scrolls one entry back while that stays at 0 or above; redraws.
    void Previous();
    // Shows the window: each entry button in child order gets the next entry's text (as EntryText
    // has it shown) and index;
    // the buttons past the list's end show nothing and all carry the index the list ends at.
    // Text rectangles and colours stay as they are.
    void Refresh();
    // The button is an entry button of a list box whose window shows no entry on it (past the
    // list's end): Enter on it would do nothing.
    static bool IsBlankEntry(const MenuButton& button);

private:
    std::int32_t Size() const;
    // How many entries the window shows: its entry buttons.
    std::int32_t EntryButtons() const;

    std::int32_t firstIndex_ = 0;
    const std::vector<std::string>* source_ = nullptr;
    EntryText entryText_;
};
