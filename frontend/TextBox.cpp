#include "frontend/TextBox.h"

#include "common/GameLog.h"
#include "common/Utf8.h"

TextBox::TextBox() {
    SetType(WIDGET_TEXT_BOX);
    // Letters go on at the end of the text, which therefore stays in view, whatever its length.
    SetTextEndInView(true);
}

TextBox::~TextBox() = default;

TextBox* TextBox::From(Sprite* sprite) {
    auto* widget = dynamic_cast<Widget*>(sprite);
    if (!widget || widget->GetLayer() != LAYER_WIDGET || widget->GetType() != WIDGET_TEXT_BOX) return nullptr;
    auto* textBox = dynamic_cast<TextBox*>(widget);
    if (!textBox) WriteGameLog("Widget " + std::to_string(widget->GetId()) + " has a text box's type but is no text box");
    return textBox;
}

void TextBox::Append(const std::string& text) {
    std::string added = text;
    if (maxLength_ > 0) {
        std::size_t room = maxLength_ > CountCharacters(GetText()) ? maxLength_ - CountCharacters(GetText()) : 0;
        std::size_t end = 0;
        // Whole characters only, so a cut never leaves half of one.
        while (end < added.size()) {
            if (StartsCharacter(static_cast<unsigned char>(added[end]))) {
                if (room == 0) break;
                --room;
            }
            ++end;
        }
        added.resize(end);
    }
    if (added.empty()) return;
    SetText(GetText() + added, GetTextRect(), GetTextColour());
}

bool TextBox::IsFull() const { return maxLength_ > 0 && CountCharacters(GetText()) >= maxLength_; }

void TextBox::EraseLast() {
    std::string text = GetText();
    if (text.empty()) return;
    // A map name read from a file may hold characters of several bytes; half of one would be no
    // text at all.
    EraseLastCharacter(text);
    SetText(text, GetTextRect(), GetTextColour());
}
