/*
 * Declares a toggle widget that is built by static factories, filled with up to five pictures and
 * driven by Widget through the protected overrides. Those overrides supply the sprites, react to
 * taps and size changes, and make clones. The data for each picture is kept in arrays indexed by
 * Slot, beside the five sprite pointers. The selected flag is changed by setSelected alone after
 * construction, and the tap handler goes through it too.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

// A two-state box: a background and a cross drawn over it when selected,
// each with its own disabled picture, and a background shown while pressed.
// A tap toggles the state and tells the listener; setSelected does not.
class CheckBox : public Widget {
public:
    // Names the state after the toggle, not the one before it.
    enum class EventType { SELECTED, UNSELECTED };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    // Starts unselected and without pictures, so nothing is visible until one is loaded.
    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled);
    // The short form: background and cross; the others are left empty.
    static CheckBox* create(const std::string& background, const std::string& cross);
    bool init() override;

    // Replaces all five pictures; an empty name leaves its slot without one.
    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled);
    void loadTextureBackGround(const std::string& file);
    void loadTextureBackGroundSelected(const std::string& file);
    void loadTextureFrontCross(const std::string& file);
    void loadTextureBackGroundDisabled(const std::string& file);
    void loadTextureFrontCrossDisabled(const std::string& file);

    // Updates the pictures at once, even if the value is unchanged.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Holds one listener: a new one replaces the last, and an empty function turns the reports
    // off.
    void addEventListener(Callback callback) { _eventCallback = std::move(callback); }

    // These getters return null until initRenderer has run.
    Scale9Sprite* getRendererBackground() const { return _background; }
    Scale9Sprite* getRendererBackgroundSelected() const { return _backgroundSelected; }
    Scale9Sprite* getRendererFrontCross() const { return _cross; }
    Scale9Sprite* getRendererBackgroundDisabled() const { return _backgroundDisabled; }
    Scale9Sprite* getRendererFrontCrossDisabled() const { return _crossDisabled; }

    // The size of the normal background picture, or zero while none is loaded.
    Size getVirtualRendererSize() const override { return _backgroundSize; }
    Node* getVirtualRenderer() override;
    // The dump's "selected".
    void addDumpFields(ValueMap& fields) const override;

protected:
    void initRenderer() override;
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    // The values index _files, _loaded and the sprite table in load, so a new slot needs an entry
    // there, and SLOT_COUNT must stay last.
    enum Slot { BACKGROUND, BACKGROUND_SELECTED, CROSS, BACKGROUND_DISABLED, CROSS_DISABLED, SLOT_COUNT };
    void load(Slot slot, const std::string& file);
    void refreshState();
    void show(bool background, bool backgroundSelected, bool cross, bool backgroundDisabled, bool crossDisabled);

    // Plain pointers to child nodes added in initRenderer; this class does not release them
    // itself.
    Scale9Sprite* _background = nullptr;
    Scale9Sprite* _backgroundSelected = nullptr;
    Scale9Sprite* _cross = nullptr;
    Scale9Sprite* _backgroundDisabled = nullptr;
    Scale9Sprite* _crossDisabled = nullptr;
    // The names as requested, including those that failed to load; copySpecialProperties reads
    // them.
    std::string _files[SLOT_COUNT];
    // Decides whether show may display a slot and whether the pressed and disabled looks use their
    // own pictures.
    bool _loaded[SLOT_COUNT] = {false, false, false, false, false};
    Size _backgroundSize;
    bool _selected = false;
    Callback _eventCallback;
};

}  // namespace engine::ui
