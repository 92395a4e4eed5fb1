#pragma once
// A focusable picture of a menu screen: a normal picture, a second one shown while it has the
// focus, an action run when it is activated, and the neighbours the arrow keys lead to.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/Widget.h"

class MenuButton : public Widget {
public:
    // Type WIDGET_BUTTON, no pictures, no action, no neighbours.
    MenuButton();
    ~MenuButton() override;

    // The button when the sprite is one: a widget-layer sprite whose type word says button and
    // whose class is MenuButton. A box whose file gave it the button's type word is not one; it
    // is turned away with a line in the game log. Null for null.
    static MenuButton* From(Sprite* sprite);

    // All three pictures it loaded; the engine releases each when it deletes the button.
    std::vector<std::int32_t> HeldTextures() const override;

    const std::string& GetImage() const { return image_; }
    void SetImage(const std::string& image) { image_ = image; }
    const std::string& GetDownImage() const { return downImage_; }
    void SetDownImage(const std::string& downImage) { downImage_ = downImage; }
    std::int32_t GetImageTexture() const { return imageTexture_; }
    void SetImageTexture(std::int32_t texture) { imageTexture_ = texture; }
    std::int32_t GetDownTexture() const { return downTexture_; }
    void SetDownTexture(std::int32_t texture) { downTexture_ = texture; }
    std::int32_t GetAction() const { return action_; }
    void SetAction(std::int32_t action) { action_ = action; }
    // For an entry button of a list box: the index in the list of the entry it shows.
    std::int32_t GetListIndex() const { return listIndex_; }
    void SetListIndex(std::int32_t listIndex) { listIndex_ = listIndex; }

    // The neighbours for the arrow keys; null is none. They own nothing.
    MenuButton* GetUp() const { return up_; }
    void SetUp(MenuButton* button) { up_ = button; }
    MenuButton* GetDown() const { return down_; }
    void SetDown(MenuButton* button) { down_ = button; }
    MenuButton* GetLeft() const { return left_; }
    void SetLeft(MenuButton* button) { left_ = button; }
    MenuButton* GetRight() const { return right_; }
    void SetRight(MenuButton* button) { right_ = button; }
    // The neighbour in a direction: 0 up, 1 down, 2 left, 3 right; null for any other.
    MenuButton* GetNeighbour(int direction) const;
    // Clears every link to the button.
    void ForgetNeighbour(const MenuButton* button);

private:
    std::string image_;
    std::string downImage_;
    std::string spareImage_;            // a third picture that no screen sets
    std::int32_t imageTexture_ = -1;
    std::int32_t downTexture_ = -1;
    std::int32_t spareTexture_ = -1;
    std::int32_t action_ = 0;
    std::int32_t listIndex_ = 0;
    MenuButton* up_ = nullptr;
    MenuButton* down_ = nullptr;
    MenuButton* left_ = nullptr;
    MenuButton* right_ = nullptr;
};
