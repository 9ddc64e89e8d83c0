#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

// A container widget of a fixed content size with an optional background
// picture (nine-slice or not, tinted), an optional background colour and
// optional clipping of its children to its rectangle. Its anchor is its
// bottom-left corner and it takes touches only when touch is enabled.
//
// Clipping queues the children as one render group whose scissor box is the
// layout's rectangle; a nested clipping layout intersects its box with the
// enclosing one, and touches outside the box do not reach the children.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    // "" removes the picture; a missing picture is logged and leaves none.
    void setBackGroundImage(const std::string& file);
    void removeBackGroundImage();
    const std::string& getBackGroundImageFile() const { return _backGroundImageFile; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9Enabled; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return _backGroundImageCapInsets; }
    void setBackGroundImageColor(const Color3B& color);
    const Color3B& getBackGroundImageColor() const { return _backGroundImageColor; }
    void setBackGroundImageOpacity(uint8_t opacity);
    uint8_t getBackGroundImageOpacity() const { return _backGroundImageOpacity; }
    // The picture's own size (0 x 0 without one).
    const Size& getBackGroundImageTextureSize() const { return _backGroundImageTextureSize; }
    Scale9Sprite* getBackGroundImageRenderer() const { return _backGroundImage; }

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _backGroundColorOpacity; }

    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    // The dump's "clipping": true while the children show only inside the box.
    void addDumpFields(ValueMap& fields) const override;
    bool clipsChildren() const override { return _clippingEnabled; }
    // The clipping box of the last visit, in the visit's root space.
    const Rect& getClippingBox() const { return _clippingBox; }

    // The layout pass: places the layout elements. Absolute placement here
    // (nothing moves); a pending pass runs before the next drawing.
    virtual void doLayout();
    void requestDoLayout() { _doLayoutDirty = true; }
    void forceDoLayout();
    virtual Size getLayoutContentSize() const { return _contentSize; }
    virtual const Vector<Node*>& getLayoutElements() const { return getChildren(); }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void updateBackGroundColorLayer();

    bool _doLayoutDirty = true;

private:
    void placeBackGroundImage();

    Scale9Sprite* _backGroundImage = nullptr;
    std::string _backGroundImageFile;
    bool _backGroundScale9Enabled = false;
    Rect _backGroundImageCapInsets;
    Color3B _backGroundImageColor = Color3B::WHITE;
    uint8_t _backGroundImageOpacity = 255;
    Size _backGroundImageTextureSize;

    LayerColor* _colorLayer = nullptr;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor = Color3B::WHITE;
    uint8_t _backGroundColorOpacity = 255;

    bool _clippingEnabled = false;
    Rect _clippingBox;
};

}  // namespace engine::ui
