#pragma once
// A picture with a text the player edits with the keys: the map editor's name and description
// fields. The edited text is the sprite's own text; wrapped within the box, it shows its last
// lines when it is longer than the box, so the line the next letter goes to is always seen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/Widget.h"

class TextBox : public Widget {
public:
    // Type WIDGET_TEXT_BOX, box type 0, the end of its text in view.
    TextBox();
    ~TextBox() override;

    // The text box when the sprite is one: a widget-layer sprite whose type word says text box
    // and whose class is TextBox; anything else with that type word is turned away with a line in
    // the game log. Null for null.
    static TextBox* From(Sprite* sprite);

    // What it shows and edits: a TextBoxType of the menu files.
    std::int32_t GetBoxType() const { return boxType_; }
    void SetBoxType(std::int32_t boxType) { boxType_ = boxType; }

    // The text followed by more, as much of it as the longest text allows, cut at a whole
    // character; its box and colour stay.
    void Append(const std::string& text);
    // The most characters (not bytes) the box takes by Append; 0 for no bound.
    void SetMaxLength(std::size_t characters) { maxLength_ = characters; }
    std::size_t GetMaxLength() const { return maxLength_; }
    // It has as many characters as it takes: Append takes no more.
    bool IsFull() const;
    // Takes the last character off, a whole UTF-8 sequence at a time; an empty text stays empty.
    void EraseLast();

private:
    std::int32_t boxType_ = 0;
    std::size_t maxLength_ = 0;
};
