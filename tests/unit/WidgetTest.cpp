// The widget classes on their own: children, list windows, text editing, class checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/ButtonAction.h"
#include "frontend/ListSelector.h"
#include "frontend/MenuButton.h"
#include "frontend/TextBox.h"
#include "frontend/Widget.h"
#include "tests/fakes/Fakes.h"

namespace {

// Checks the child list rules: AddChild answers the child's id, a repeated add keeps one entry, a
// null add answers -1, RemoveChild answers the removed child's former index and clears its parent
// link, and after ClearChildren a former child no longer points back.
TEST(WidgetTest, ChildrenAreKeptOnceInOrderAndTakenOutByIndex) {
    Widget box;
    Widget a, b, c, stranger;
    EXPECT_EQ(box.GetLayer(), LAYER_WIDGET);
    EXPECT_EQ(box.AddChild(&a), a.GetId());
    EXPECT_EQ(box.AddChild(&b), b.GetId());
    // b already sits at index 1, so the list stays {a, b, c} and the size check below still sees
    // 3.
    EXPECT_EQ(box.AddChild(&b), b.GetId()) << "a second add answers the id but adds nothing";
    EXPECT_EQ(box.AddChild(&c), c.GetId());
    EXPECT_EQ(box.AddChild(nullptr), -1);
    ASSERT_EQ(box.GetChildren().size(), 3u);
    EXPECT_EQ(b.GetParent(), &box);

    // stranger was never added, so removal answers -1 and leaves the three children untouched.
    EXPECT_EQ(box.RemoveChild(&stranger), -1);
    EXPECT_EQ(box.RemoveChild(nullptr), -1);
    EXPECT_EQ(box.GetChildren().size(), 3u);
    EXPECT_EQ(box.FindChild(&c), 2);

    // b sat between a and c, so the answer is its old index 1, and c then moves up to index 1.
    EXPECT_EQ(box.RemoveChild(&b), 1);
    EXPECT_EQ(b.GetParent(), nullptr);
    EXPECT_EQ(box.GetChildren(), (std::vector<Widget*>{&a, &c}));
    EXPECT_EQ(box.FindChild(&b), -1);

    box.ClearChildren();
    EXPECT_TRUE(box.GetChildren().empty());
    EXPECT_EQ(a.GetParent(), nullptr) << "no item points back at a box that no longer lists it";
}

// A list box with six entry buttons among other children, over a list of n entries.
class ListWindow : public ::testing::Test {
protected:
    // The list gets two children that are not entries ahead of the six entry buttons, so the
    // filling below must pick the entry buttons out from among the other children.
    void SetUp() override {
        list.AddChild(&title);  // a plain picture and an arrow button are no entries
        list.AddChild(&next);
        next.SetAction(BUTTON_MAP_LIST_NEXT);
        const std::int32_t actions[] = {BUTTON_MAP_ENTRY_1, BUTTON_MAP_ENTRY_2, BUTTON_MAP_ENTRY_3,
                                        BUTTON_MAP_ENTRY_4, BUTTON_MAP_ENTRY_5, BUTTON_MAP_ENTRY_6};
        // In child order whatever the action numbers: the last action first.
        for (int k = 5; k >= 0; --k) {
            entries.push_back(std::make_unique<MenuButton>());
            // k runs from 5 down to 0, so entries[0] carries BUTTON_MAP_ENTRY_6, and the expected
            // texts below follow child order, not action order.
            entries.back()->SetAction(actions[k]);
            // Each entry starts with the text "stale", the rect {1, 2, 3, 4} and the colour
            // 0xFF00FF00, so a later check can tell that a refresh replaces only the words.
            entries.back()->SetText("stale", EdgeRect{1, 2, 3, 4}, 0xFF00FF00);
            list.AddChild(entries.back().get());
        }
    }

    // The entry buttons' texts, in the order they were added as children.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& entry : entries) texts.push_back(entry->GetText());
        return texts;
    }
    // The list index each entry button carries, in the same order.
    std::vector<int> Indices() const {
        std::vector<int> indices;
        for (const auto& entry : entries) indices.push_back(entry->GetListIndex());
        return indices;
    }

    ListSelector list;
    Widget title;
    MenuButton next;
    std::vector<std::unique_ptr<MenuButton>> entries;
};

// With eight entries and six buttons the first index reaches 8 - 6 = 2 after two Next calls, and
// five more calls leave it at 2.
TEST_F(ListWindow, ScrollsUntilTheLastEntryStandsInTheLastButton) {
    const std::vector<std::string> maps = {"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7"};
    list.SetSource(&maps);
    list.Refresh();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4", "m5"}));
    list.Next();
    list.Next();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"m2", "m3", "m4", "m5", "m6", "m7"}));
    EXPECT_EQ(Indices(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // The last entry is in view: further steps leave every button showing an entry.
    for (int k = 0; k < 5; ++k) list.Next();
    EXPECT_EQ(list.GetFirstIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"m2", "m3", "m4", "m5", "m6", "m7"}));
    // The words change; the box and colour stay.
    EXPECT_EQ(entries[0]->GetTextColour(), 0xFF00FF00u);
    EXPECT_EQ(entries[0]->GetTextRect().right, 4);
    // The arrow button is not an entry, so the list leaves its text empty and its list index at 0.
    EXPECT_EQ(next.GetText(), "");
    EXPECT_EQ(next.GetListIndex(), 0);
}

// Previous at index 0 keeps the index at 0, but it still fills the buttons, which is why a and b
// show here without a Refresh call.
TEST_F(ListWindow, PreviousStopsAtTheStartAndStillRedraws) {
    const std::vector<std::string> maps = {"a", "b"};
    list.SetSource(&maps);
    list.Previous();
    EXPECT_EQ(list.GetFirstIndex(), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "", "", "", ""}));
    // With two entries, buttons three to six show an empty text and carry index 2, the list's
    // size.
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2, 2, 2, 2})) << "every button past the end carries the size";
    // A list the window holds whole does not scroll.
    list.Next();
    EXPECT_EQ(list.GetFirstIndex(), 0);
    list.Previous();
    EXPECT_EQ(list.GetFirstIndex(), 0);
}

TEST_F(ListWindow, AnEmptyOrMissingListShowsNothing) {
    const std::vector<std::string> none;
    // The cast gives the null pointer the same type as &none, so the braced list holds one pointer
    // type.
    for (const std::vector<std::string>* source : {&none, static_cast<const std::vector<std::string>*>(nullptr)}) {
        list.SetSource(source);
        list.SetFirstIndex(0);
        list.Next();
        EXPECT_EQ(list.GetFirstIndex(), 0);
        EXPECT_EQ(Shown(), (std::vector<std::string>(6, "")));
        // Unlike a short list, whose spare buttons carry its size, these spare buttons carry 0.
        EXPECT_EQ(Indices(), (std::vector<int>(6, 0)));
        list.Previous();
        EXPECT_EQ(list.GetFirstIndex(), 0);
    }
}

// EraseLast removes one whole UTF-8 character at a time and does nothing once the text is empty.
TEST(TextBoxTest, AppendsAndErasesWholeCharacters) {
    TextBox box;
    EXPECT_EQ(box.GetType(), WIDGET_TEXT_BOX);
    box.SetText("a", EdgeRect{10, 20, 30, 40}, 0xFF000000);
    box.Append("b");
    EXPECT_EQ(box.GetText(), "ab");
    box.EraseLast();
    EXPECT_EQ(box.GetText(), "a");
    box.EraseLast();
    EXPECT_EQ(box.GetText(), "");
    box.EraseLast();
    EXPECT_EQ(box.GetText(), "");
    // The left edge is the third value given to SetText, and it survives the erasing.
    EXPECT_EQ(box.GetTextRect().left, 30);

    // A map name from a file: two- and three-byte characters go whole.
    box.SetText("Eisk\xC3\xBCste \xE2\x86\x92", EdgeRect{}, 0);
    // The last character is a three-byte arrow, so one erase drops all three bytes and leaves the
    // space.
    box.EraseLast();
    EXPECT_EQ(box.GetText(), "Eisk\xC3\xBCste ");
    // The four erases take the space, e, t and s, which leaves the two-byte ü at the end.
    for (int k = 0; k < 4; ++k) box.EraseLast();
    EXPECT_EQ(box.GetText(), "Eisk\xC3\xBC");
    box.EraseLast();
    EXPECT_EQ(box.GetText(), "Eisk");
    // A stray continuation byte with no lead goes on its own.
    box.SetText("x\x80", EdgeRect{}, 0);
    // 0x80 has no lead byte before it, so only that byte goes and the x stays.
    box.EraseLast();
    EXPECT_EQ(box.GetText(), "x");
}

// From checks the real class as well as the layer: a MenuButton moved to LAYER_HUD is refused, and
// so is a plain Widget whose type word says button.
TEST(MenuButtonTest, OnlyAButtonOfTheWidgetLayerIsOne) {
    fakes::TempRunFolder folder(false);  // the class check writes its line to the game log here
    MenuButton button;
    Widget boxTypedAsButton;
    boxTypedAsButton.SetType(WIDGET_BUTTON);
    MenuButton elsewhere;
    elsewhere.SetLayer(LAYER_HUD);
    Sprite plain;
    EXPECT_EQ(MenuButton::From(&button), &button);
    EXPECT_EQ(MenuButton::From(nullptr), nullptr);
    EXPECT_EQ(MenuButton::From(&plain), nullptr);
    EXPECT_EQ(MenuButton::From(&elsewhere), nullptr);
    // The null, Sprite and HUD refusals leave the log empty; only the widget that claims the
    // button type writes a line.
    EXPECT_EQ(folder.Read("logs/GameLog.txt"), "");
    EXPECT_EQ(MenuButton::From(&boxTypedAsButton), nullptr) << "its type word is no proof of its class";
    EXPECT_NE(folder.Read("logs/GameLog.txt").find("is no button"), std::string::npos);

    Widget boxTypedAsTextBox;
    boxTypedAsTextBox.SetType(WIDGET_TEXT_BOX);
    TextBox textBox;
    // TextBox::From applies the same rule: a Widget typed as a text box is refused, and so is a
    // MenuButton.
    EXPECT_EQ(TextBox::From(&textBox), &textBox);
    EXPECT_EQ(TextBox::From(&boxTypedAsTextBox), nullptr);
    EXPECT_EQ(TextBox::From(&button), nullptr);
}

TEST(MenuButtonTest, HoldsItsThreePicturesAndLinksThatCanBeForgotten) {
    MenuButton button;
    EXPECT_EQ(button.GetType(), WIDGET_BUTTON);
    button.SetImageTexture(4);
    button.SetDownTexture(9);
    button.SetTexture(9);  // showing its focused picture
    // A MenuButton answers three texture slots, here 4, 9 and -1, while a plain Sprite answers
    // only its own texture.
    EXPECT_EQ(button.HeldTextures(), (std::vector<std::int32_t>{4, 9, -1}));
    Sprite plain;
    plain.SetTexture(3);
    EXPECT_EQ(plain.HeldTextures(), (std::vector<std::int32_t>{3}));

    MenuButton other;
    button.SetUp(&other);
    button.SetRight(&other);
    button.SetDown(&button);
    // Index 1 answers the down link, which points at the button itself; 0 and 3 both answer other,
    // which was set as both up and right; 7 answers nullptr.
    EXPECT_EQ(button.GetNeighbour(0), &other);
    EXPECT_EQ(button.GetNeighbour(1), &button);
    EXPECT_EQ(button.GetNeighbour(3), &other);
    EXPECT_EQ(button.GetNeighbour(7), nullptr);
    // Every link that points at other is cleared, up and right alike, while the down link to the
    // button itself stays.
    button.ForgetNeighbour(&other);
    EXPECT_EQ(button.GetUp(), nullptr);
    EXPECT_EQ(button.GetRight(), nullptr);
    EXPECT_EQ(button.GetDown(), &button);
}

}  // namespace
