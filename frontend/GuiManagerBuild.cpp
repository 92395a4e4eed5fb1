// Building a screen: a menu file read into a record, the record's first box made into widgets.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/GameLog.h"
#include "core/Sprite.h"
#include "engine/GameEngine.h"
#include "engine/MenuScreen.h"
#include "engine/XMLDataLoader.h"
#include "engine/media/InputManager.h"
#include "engine/media/Renderer.h"
#include "frontend/ButtonAction.h"
#include "frontend/ButtonFilters.h"
#include "frontend/GuiManager.h"
#include "frontend/ListSelector.h"
#include "frontend/MenuButton.h"
#include "frontend/TextBox.h"
#include "frontend/Widget.h"
#include "gameplay/Map.h"

namespace {

// What a version button shows in place of its file's text.
const char* const kVersionLabel = " v1.4";
const char* const kUnknownTextBox = "error: add text box type to inittextbox function";
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Where a list entry's name goes in its button's text: the whole text.
const char* const kNameMark = "{name}";
// What the details screen's boxes show in full, in characters.
constexpr std::size_t kMapNameLength = 32;
constexpr std::size_t kMapDescriptionLength = 96;
// A text box's picture marks its field with a bar at its left end, 12 to 15 pixels in: the text
// starts to the right of it, not under it.
constexpr std::int32_t kTextBoxBar = 16;

// The special buttons, in slot order.
constexpr std::int32_t kSpecialActions[] = {
    BUTTON_CONTROLS,   BUTTON_SOUND,          BUTTON_RESET_PROGRESS, BUTTON_BIND_P1_THRUST,
    BUTTON_SFX_VOLUME, BUTTON_RESET_QUESTION, BUTTON_RESET_YES,      BUTTON_RESET_NO,
};

// The character-selection pictures, in slot order.
constexpr std::int32_t kCharacterItemTypes[] = {
    BOX_ITEM_PORTRAIT_LEFT,    BOX_ITEM_PORTRAIT_RIGHT,    BOX_ITEM_CHAR_EXTRA, BOX_ITEM_NAME_LEFT,
    BOX_ITEM_NAME_RIGHT,       BOX_ITEM_SPECIAL_LEFT,      BOX_ITEM_SPECIAL_RIGHT,
    BOX_ITEM_PLAYER_MARK_LEFT, BOX_ITEM_PLAYER_MARK_RIGHT, BOX_ITEM_SHIP_LEFT,  BOX_ITEM_SHIP_RIGHT,
    BOX_ITEM_SIDE_RIGHT,       BOX_ITEM_SIDE_LEFT_HEADING,
};


// The sides' pictures that wait hidden until their player chooses.
bool StartsHidden(std::int32_t type) {
    switch (type) {
        case BOX_ITEM_PORTRAIT_RIGHT:
        case BOX_ITEM_NAME_RIGHT:
        case BOX_ITEM_SPECIAL_RIGHT:
        case BOX_ITEM_SHIP_LEFT:
        case BOX_ITEM_SHIP_RIGHT:
        case BOX_ITEM_PLAYER_MARK_LEFT:
        case BOX_ITEM_PLAYER_MARK_RIGHT:
        case BOX_ITEM_SIDE_RIGHT:
        case BOX_ITEM_SIDE_LEFT_HEADING:
        case BOX_ITEM_CONTINUE_PROMPT:
            return true;
        default:
            return false;
    }
}

// Where an item of the box stands on the screen: the box's whole-pixel corner plus the item's
// offset.
Vec2i Place(const Widget* parent, std::int32_t x, std::int32_t y) {
    const Vec2i corner = parent ? parent->GetPositionInt() : Vec2i{};
    return {corner.x + x, corner.y + y};
}

EdgeRect Fill(Vec2i at, std::int32_t width, std::int32_t height) {
    return EdgeRect{at.y, at.y + height, at.x, at.x + width};
}

}  // namespace

bool GuiManager::LoadScreen(const std::string& path, const std::string& mark, const std::string& words) {
    menuFile_ = path;
    MenuScreen screen;
    // Nothing to show must not take away what Esc does: a paused match would have no way out.
    if (!ReadScreen(path, screen)) return false;
    BuildScreen(screen);
    // The words go in once every item stands where it will be shown, so that each is fitted to
    // the place it goes to.
    if (!mark.empty() && screenRoot_) {
        for (Widget* item : screenRoot_->GetChildren()) {
            const std::string text = item->GetText();
            if (text.find(mark) == std::string::npos) continue;
            item->SetText(FitWords(*item, text, mark, words), item->GetTextRect(), item->GetTextColour());
            if (item == hintLine_) hintText_ = item->GetText();
        }
    }
    return true;
}

bool GuiManager::ReadScreen(const std::string& path, MenuScreen& screen) const {
    if (XMLDataLoader* loader = engine_.GetDataLoader()) loader->LoadMenuScreen(screen, path);
    if (screen.boxes.empty()) {
        WriteGameLog("Menu screen has nothing to show: " + path);
        return false;
    }
    for (MenuBox& box : screen.boxes) {
        // A button that could do nothing is not offered: the web page's without a web address to
        // open, the AI nodes' without the computer players whose graph it edits.
        if (!IsWebAddress(engine_.GetSettings().webpage)) LeaveOutButtons(box, BUTTON_WEB_PAGE);
        if (!engine_.GetAIManager()) LeaveOutButtons(box, BUTTON_EDIT_AI_NODES);
    }
    return true;
}

bool GuiManager::BuildScreen(const MenuScreen& screen) {
    if (screen.boxes.empty()) return false;
    building_ = true;
    whatEscapeDoes_ = screen.what_escape_does;

    // One box per screen: any further box of the file is not built.
    const MenuBox& source = screen.boxes.front();
    std::unique_ptr<Widget> made;
    if (source.menu_box_type == MENU_BOX_LIST) {
        made = std::make_unique<ListSelector>();
    } else {
        made = std::make_unique<Widget>();
    }
    Widget* box = engine_.AddObject(std::move(made));
    // Always one frame, whatever the file says of frames and speed.
    engine_.InitSprite(box, source.image, source.width, source.height, source.width, 1, source.coordX, source.coordY,
                       0, 0, 1.0f, 1.0f, source.alpha);
    box->SetParent(nullptr);
    screenRoot_ = box;
    box->SetType(source.menu_box_type);
    box->SetUniqueType(source.unique_menu_box_type);

    std::vector<MenuButton*> buttons;
    hintLine_ = nullptr;
    progressLine_ = nullptr;
    soundLine_ = nullptr;
    const InputManager* input = engine_.GetInputManager();
    for (BoxItem item : source.items) {
        // Words that name a player's keys name the keys bound now. A text box shows the map's
        // own words, which are left as they are.
        if (input && item.box_item_type != BOX_ITEM_TEXT_BOX) {
            item.message_message = input->NameBoundKeys(item.message_message);
        }
        const std::int32_t x = item.coordX;
        const std::int32_t y = item.coordY;
        Widget* widget = nullptr;
        if (IsButtonItem(item)) {
            MenuButton* button = CreateButton(box, item.image, item.down_image, x, y, item.width, item.height,
                                              item.message_message, item.button_type);
            RememberCharacterButton(item.button_type, button->GetId());
            button->SetFrameWidth(item.framewidth);
            button->SetFps(item.fps);
            button->SetColourKey(item.alpha);
            button->SetUseRawClock(true);
            if (!item.message_message.empty()) {
                // The item's own offset, without the box's corner: the files are laid out so.
                const EdgeRect rect{y + item.message_rel_posY, y + item.message_rel_posY + item.message_box_height,
                                    x + item.message_rel_posX, x + item.message_rel_posX + item.message_box_width};
                button->SetText(item.message_message, rect, kWhite);
                if (item.box_item_type == BOX_ITEM_VERSION_BUTTON) button->SetText(kVersionLabel, rect, kWhite);
            }
            buttons.push_back(button);
            RememberSpecialButton(button);
            widget = button;
        } else if (item.box_item_type == BOX_ITEM_ANIMATED || item.box_item_type == BOX_ITEM_HINT ||
                   item.box_item_type == BOX_ITEM_PROGRESS_LINE || item.box_item_type == BOX_ITEM_SOUND_LINE) {
            widget = CreateItemWidget(box, item.image, x, y, item.width, item.height, item.alpha, item.message_message,
                                      item.message_color);
            widget->SetFrameWidth(item.framewidth);
            widget->SetFps(item.fps);
            widget->SetVelocity(item.veloX, item.veloY);
            widget->SetBehaviour(static_cast<SpriteBehaviour>(item.behave));
            widget->SetFont(18);
            if (item.box_item_type == BOX_ITEM_HINT) {
                hintLine_ = widget;
                hintText_ = widget->GetText();
            }
            if (item.box_item_type == BOX_ITEM_PROGRESS_LINE) {
                progressLine_ = widget;
                progressText_ = widget->GetText();
            }
            if (item.box_item_type == BOX_ITEM_SOUND_LINE) {
                soundLine_ = widget;
                soundText_ = widget->GetText();
            }
        } else if (item.box_item_type == BOX_ITEM_TEXT_BOX) {
            widget = InitTextBox(box, item.image, x, y, item.width, item.height, item.message_message,
                                 item.text_box_type, item.message_color);
        } else if (CharacterItemSlot(item.box_item_type) != -1 || item.box_item_type == BOX_ITEM_CONTINUE_PROMPT) {
            widget = CreateItemWidget(box, item.image, x, y, item.width, item.height, item.alpha, item.message_message,
                                      item.message_color);
            if (item.box_item_type == BOX_ITEM_CONTINUE_PROMPT) {
                continuePrompt_ = widget;
                widget->SetFps(item.fps);
                widget->SetFrameWidth(item.framewidth);
                widget->SetUseRawClock(true);
            } else {
                characterItems_[static_cast<std::size_t>(CharacterItemSlot(item.box_item_type))] = widget;
            }
            if (item.box_item_type == BOX_ITEM_PLAYER_MARK_LEFT || item.box_item_type == BOX_ITEM_PLAYER_MARK_RIGHT) {
                widget->SetFrameWidth(item.framewidth);
                widget->SetFps(item.fps);
            }
            if (StartsHidden(item.box_item_type)) widget->SetVisible(false);
        }
        if (widget && !item.entrance.empty()) StartEntrance(*widget, item.entrance);
    }

    // The links, once every button exists: the k-th button item made the k-th button.
    std::size_t k = 0;
    for (const BoxItem& item : source.items) {
        if (!IsButtonItem(item)) continue;
        MenuButton* button = buttons[k++];
        const auto link = [&buttons](std::int32_t action) {
            return action == -1 ? nullptr : FindButtonByType(buttons, action);
        };
        button->SetUp(link(item.up));
        button->SetDown(link(item.down));
        button->SetLeft(link(item.left));
        button->SetRight(link(item.right));
    }

    // The first button that does something; a screen without buttons leaves the focus alone.
    if (!buttons.empty()) {
        MenuButton* first = nullptr;
        for (MenuButton* button : buttons) {
            if (button->GetAction() != BUTTON_NONE) {
                first = button;
                break;
            }
        }
        SetFocus(first);
    }

    if (source.menu_box_type == MENU_BOX_LIST && source.unique_menu_box_type == UNIQUE_BOX_MAP_FILES) {
        if (auto* list = dynamic_cast<ListSelector*>(box)) {
            // The maps by their names, as a player knows them; an entry still loads the file of
            // the same place in the engine's list. Read now, so a name just saved shows.
            mapNames_.clear();
            XMLDataLoader* loader = engine_.GetDataLoader();
            for (const std::string& path : engine_.GetMapList()) {
                std::string name = loader ? loader->MapName(path) : std::string();
                if (name.empty()) name = std::filesystem::path(path).stem().string();
                mapNames_.push_back(name);
            }
            list->SetSource(&mapNames_);
            list->SetEntryText([this](const MenuButton& button, const std::string& name) {
                return FitWords(button, kNameMark, kNameMark, name);
            });
            list->SetFirstIndex(0);
            list->Refresh();
        }
    }
    building_ = false;
    return true;
}

void GuiManager::StartEntrance(Widget& widget, const std::string& entrance) {
    const Vec2i home = widget.GetPositionInt();
    widget.SetHome(home.x, home.y);
    widget.SetEntrance(entrance);
    // The caption goes out with its widget and slides back in on it.
    const auto startAt = [&widget](std::int32_t x, std::int32_t y) {
        widget.MoveWithText({static_cast<float>(x), static_cast<float>(y)});
    };
    if (entrance == "RIGHT") {
        startAt(kScreenWidth, home.y);
    } else if (entrance == "LEFT") {
        startAt(-widget.GetFrameWidth(), home.y);
    } else if (entrance == "TOP") {
        startAt(home.x, -widget.GetFrameHeight());
    } else if (entrance == "BOTTOM") {
        startAt(home.x, kScreenHeight);
    }
}

MenuButton* GuiManager::CreateButton(Widget* parent, const std::string& image, const std::string& downImage,
                                     std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                     const std::string& text, std::int32_t action) {
    const Vec2i at = Place(parent, x, y);
    MenuButton* button = engine_.AddObject(std::make_unique<MenuButton>());
    Renderer* renderer = engine_.GetRenderer();
    const auto load = [renderer, width, height](const std::string& file) {
        return renderer ? renderer->LoadTexture(file, width, height, kOpaqueBlack) : -1;
    };
    const int texture = load(image);
    button->SetImage(image);
    button->Init(image, texture, width, height, width, 1, at.x, at.y, 0, 0, 1.0f, 1.0f, kOpaqueBlack);
    button->SetImageTexture(texture);
    button->SetAction(action);
    if (parent) parent->AddChild(button);
    button->SetDownTexture(load(downImage));
    button->SetDownImage(downImage);
    button->SetText(text, Fill(at, width, height), kWhite);
    // Each button takes the focus as it is made, highlight and all; the build's own focus
    // decision comes last.
    SetFocus(button);
    return button;
}

Widget* GuiManager::CreateItemWidget(Widget* parent, const std::string& image, std::int32_t x, std::int32_t y,
                                     std::int32_t width, std::int32_t height, std::uint32_t colourKey,
                                     const std::string& text, std::uint32_t textColour) {
    const Vec2i at = Place(parent, x, y);
    Widget* widget = engine_.AddObject(std::make_unique<Widget>());
    engine_.InitSprite(widget, image, width, height, width, 1, at.x, at.y, 0, 0, 1.0f, 1.0f, colourKey);
    if (parent) parent->AddChild(widget);
    widget->SetText(text, Fill(at, width, height), textColour);
    return widget;
}

TextBox* GuiManager::InitTextBox(Widget* parent, const std::string& image, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height, const std::string& /*text*/,
                                 std::int32_t boxType, std::uint32_t colour) {
    const Vec2i at = Place(parent, x, y);
    TextBox* textBox = engine_.AddObject(std::make_unique<TextBox>());
    engine_.InitSprite(textBox, image, width, height, width, 1, at.x, at.y, 0, 0, 1.0f, 1.0f, colour);
    textBox->SetBoxType(boxType);
    if (boxType == TEXT_BOX_MAP_NAME) textBox->SetMaxLength(kMapNameLength);
    if (boxType == TEXT_BOX_MAP_DESCRIPTION) textBox->SetMaxLength(kMapDescriptionLength);
    if (parent) parent->AddChild(textBox);
    // The words typed for the map and not applied yet, else the map's own; without a map loaded
    // there are none to show.
    std::string shown = kUnknownTextBox;
    MapInterface* map = engine_.GetMap();
    if (boxType == TEXT_BOX_MAP_NAME) {
        shown = detailsTyped_ ? detailsTyped_->name : map ? map->GetName() : std::string();
    }
    if (boxType == TEXT_BOX_MAP_DESCRIPTION) {
        shown = detailsTyped_ ? detailsTyped_->description : map ? map->GetDescription() : std::string();
    }
    EdgeRect field = Fill(at, width, height);
    field.left = std::min(field.left + kTextBoxBar, field.right);
    textBox->SetText(shown, field, kOpaqueBlack);
    return textBox;
}

MenuButton* GuiManager::FindButtonByType(const std::vector<MenuButton*>& buttons, std::int32_t action) {
    for (MenuButton* button : buttons) {
        if (button && button->GetAction() == action) return button;
    }
    return nullptr;
}

int GuiManager::SpecialButtonSlot(std::int32_t action) {
    for (int slot = 0; slot < kSpecialButtonCount; ++slot) {
        if (kSpecialActions[slot] == action) return slot;
    }
    return -1;
}

int GuiManager::CharacterItemSlot(std::int32_t boxItemType) {
    for (int slot = 0; slot < kCharacterItemCount; ++slot) {
        if (kCharacterItemTypes[slot] == boxItemType) return slot;
    }
    return -1;
}

void GuiManager::RememberSpecialButton(Sprite* sprite) {
    MenuButton* button = MenuButton::From(sprite);
    if (!button) return;
    const int slot = SpecialButtonSlot(button->GetAction());
    if (slot != -1) specialButtons_[static_cast<std::size_t>(slot)] = button;
}

MenuButton* GuiManager::GetSpecialButton(std::int32_t action) const {
    const int slot = SpecialButtonSlot(action);
    return slot == -1 ? nullptr : specialButtons_[static_cast<std::size_t>(slot)];
}

void GuiManager::RememberCharacterButton(std::int32_t action, std::int32_t objectId) {
    if (action >= BUTTON_PICK_SAMUI && action <= BUTTON_PICK_PROF) {
        characterButtons_[static_cast<std::size_t>(action - BUTTON_PICK_SAMUI)] = objectId;
    }
}

std::int32_t GuiManager::GetCharacterButton(std::int32_t action) const {
    if (action < BUTTON_PICK_SAMUI || action > BUTTON_PICK_PROF) return 0;
    return characterButtons_[static_cast<std::size_t>(action - BUTTON_PICK_SAMUI)];
}

Sprite* GuiManager::GetCharacterItem(std::int32_t boxItemType) const {
    const int slot = CharacterItemSlot(boxItemType);
    return slot == -1 ? nullptr : characterItems_[static_cast<std::size_t>(slot)];
}
