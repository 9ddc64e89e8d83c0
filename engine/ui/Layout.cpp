/*
 * Keeps a container's background picture, colour layer and clipping in step with its settings and
 * size. The picture's setters store each value and pass it on if a picture exists, so settings
 * made earlier apply to one loaded later. Size changes move and resize both backgrounds and mark
 * the layout pass as pending. visit() runs that pass first and then draws, within a scissor group
 * when clipping is on.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

void Layout::addDumpFields(ValueMap& fields) const {
    Widget::addDumpFields(fields);
    // Written only when on, so a dump without the field means no clipping.
    if (_clippingEnabled) fields["clipping"] = true;
}

namespace {

// Negative, to lie behind children added at 0 or above, with the colour below the picture.
constexpr int kBackGroundImageZ = -1;
constexpr int kBackGroundColorZ = -2;

}  // namespace

Layout* Layout::create() { return createDefault<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    // Set after the base init(), so these values win over any it assigns.
    _ignoreSize = false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

// --- background picture --------------------------------------------------------

void Layout::setBackGroundImage(const std::string& file) {
    if (file.empty()) {
        removeBackGroundImage();
        return;
    }
    Scale9Sprite* picture = Scale9Sprite::create(file, _backGroundImageCapInsets);
    if (!picture) {
        log("\n## ERROR::Layout::setBackGroundImage cannot load %s", file.c_str());
        return;
    }
    removeBackGroundImage();
    _backGroundImage = picture;
    _backGroundImageFile = file;
    // Read before placeBackGroundImage() resizes the picture; it is the size a plain picture is
    // given later.
    _backGroundImageTextureSize = picture->getOriginalSize();
    picture->setScale9Enabled(_backGroundScale9Enabled);
    picture->setColor(_backGroundImageColor);
    picture->setOpacity(_backGroundImageOpacity);
    // The qualified call skips any addChild() override of a derived container, so the background
    // is not handled as ordinary content.
    Node::addChild(picture, kBackGroundImageZ);
    placeBackGroundImage();
}

void Layout::removeBackGroundImage() {
    if (!_backGroundImage) return;
    Node::removeChild(_backGroundImage, true);
    _backGroundImage = nullptr;
    // Cleared along with the picture, since copySpecialProperties() reloads from this name.
    _backGroundImageFile.clear();
    _backGroundImageTextureSize = Size::ZERO;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    _backGroundScale9Enabled = enabled;
    if (_backGroundImage) {
        _backGroundImage->setScale9Enabled(enabled);
        // The flag also decides the picture's size, so it has to be placed again.
        placeBackGroundImage();
    }
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
    _backGroundImageCapInsets = capInsets;
    if (_backGroundImage) _backGroundImage->setCapInsets(capInsets);
}

void Layout::setBackGroundImageColor(const Color3B& color) {
    _backGroundImageColor = color;
    if (_backGroundImage) _backGroundImage->setColor(color);
}

void Layout::setBackGroundImageOpacity(uint8_t opacity) {
    _backGroundImageOpacity = opacity;
    if (_backGroundImage) _backGroundImage->setOpacity(opacity);
}

// A nine-slice picture covers the layout; a plain one keeps its size, centred.
void Layout::placeBackGroundImage() {
    if (!_backGroundImage) return;
    // With a 200 x 100 layout and a 40 x 40 picture, the position is (100, 50) and the size is 200
    // x 100 with nine-slice on, 40 x 40 with it off.
    _backGroundImage->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    _backGroundImage->setContentSize(_backGroundScale9Enabled ? _contentSize : _backGroundImageTextureSize);
}

// --- background colour ---------------------------------------------------------

void Layout::setBackGroundColorType(BackGroundColorType type) {
    _colorType = type;
    updateBackGroundColorLayer();
}

void Layout::setBackGroundColor(const Color3B& color) {
    _backGroundColor = color;
    updateBackGroundColorLayer();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _backGroundColorOpacity = opacity;
    updateBackGroundColorLayer();
}

// Brings the layer in line with the stored type, colour and opacity. It exists only while the type
// is not NONE; until then the colour setters just store their values.
void Layout::updateBackGroundColorLayer() {
    if (_colorType == BackGroundColorType::NONE) {
        if (_colorLayer) {
            Node::removeChild(_colorLayer, true);
            _colorLayer = nullptr;
        }
        return;
    }
    if (!_colorLayer) {
        _colorLayer = LayerColor::create(Color4B(_backGroundColor, _backGroundColorOpacity), _contentSize.width,
                                         _contentSize.height);
        // The settings stay stored, so the next setter call tries again.
        if (!_colorLayer) return;
        Node::addChild(_colorLayer, kBackGroundColorZ);
    }
    _colorLayer->setColor(_backGroundColor);
    _colorLayer->setOpacity(_backGroundColorOpacity);
    _colorLayer->setContentSize(_contentSize);
    _colorLayer->setPosition(0, 0);
}

// --- layout and drawing ----------------------------------------------------------

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    placeBackGroundImage();
    if (_colorLayer) _colorLayer->setContentSize(_contentSize);
    // Only marks the pass as pending, so several size changes before a visit cost one pass.
    requestDoLayout();
}

// An override must clear the flag too, or visit() would repeat the pass on each drawing.
void Layout::doLayout() { _doLayoutDirty = false; }

void Layout::forceDoLayout() {
    // Sets the flag first, so an override that returns early when nothing is pending still does
    // its work.
    requestDoLayout();
    doLayout();
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden layout keeps its pending pass until it is shown.
    if (!_visible) return;
    if (_doLayoutDirty) doLayout();
    if (!_clippingEnabled || !renderer) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The box is known once the visit computed the transform; the group
    // reads it at render time.
    auto box = std::make_shared<Rect>();
    renderer->pushGroup(
        _globalZOrder,
        [box](Renderer& r) {
            // An empty box returns false before any scissor is pushed.
            if (box->size.width <= 0 || box->size.height <= 0) return false;
            r.pushScissorInPoints(*box);
            return true;
        },
        [](Renderer& r) { r.popScissor(); });
    Widget::visit(renderer, parentTransform, parentFlags);
    // Must follow Widget::visit(), which updates the transform. An unscaled 200 x 100 layout at
    // (10, 20) in root space gives the box (10, 20, 200, 100).
    _clippingBox = _modelViewTransform.transformRect(Rect(Vec2::ZERO, _contentSize));
    *box = _clippingBox;
    renderer->popGroup();
}

// --- cloning ---------------------------------------------------------------------

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
    const auto* layout = dynamic_cast<const Layout*>(model);
    // A model of another type changes nothing here.
    if (!layout) return;
    setBackGroundImageScale9Enabled(layout->_backGroundScale9Enabled);
    setBackGroundImageCapInsets(layout->_backGroundImageCapInsets);
    setBackGroundImageColor(layout->_backGroundImageColor);
    setBackGroundImageOpacity(layout->_backGroundImageOpacity);
    // Comes after the picture settings, so the new picture is created with them. An empty name
    // removes the current one.
    setBackGroundImage(layout->_backGroundImageFile);
    // Colour and opacity are assigned directly; the type setter then updates the layer once for
    // all three.
    _backGroundColor = layout->_backGroundColor;
    _backGroundColorOpacity = layout->_backGroundColorOpacity;
    setBackGroundColorType(layout->_colorType);
    setClippingEnabled(layout->_clippingEnabled);
}

}  // namespace engine::ui
