#pragma once
// The menus, as far as the announcer's requests need them: the engine and the current screen's
// Esc action; the screens, focus and keys join it with the menus.
class GameEngine;

class GuiManager {
public:
    explicit GuiManager(GameEngine& engine) : engine_(&engine) {}
    GuiManager(const GuiManager&) = delete;
    GuiManager& operator=(const GuiManager&) = delete;

    // --- Announcer requests (GuiManagerAnnouncer.cpp). The menus never call the announcer: they
    // post their requests as events, which the announcer copies. ---
    // The current mode's start screen, after the game tip. Esc then does nothing on the screen.
    void PostStartAnnouncer();
    // The current mode's end screen, once the mode has decided its match; a mode without one
    // posts nothing (Esc does nothing all the same).
    void PostEndAnnouncer();
    // The strip that rests beside the main menu (true), or its going away (false).
    void PostAnnouncerStrip(bool strip);

    // The current screen's Esc action; 0 while an announcer screen is up.
    int GetWhatEscapeDoes() const { return whatEscapeDoes_; }
    void SetWhatEscapeDoes(int action) { whatEscapeDoes_ = action; }

private:
    GameEngine* engine_;
    int whatEscapeDoes_ = 0;
};
