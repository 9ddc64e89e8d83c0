#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "tracing/TracingHeldButtonProtocol.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

// Told when a child chose an item button.
class ButtonMenuDelegate {
public:
    virtual void buttonChoiceDone(int index, int tag) = 0;

protected:
    ~ButtonMenuDelegate() = default;
};

// One item button of a menu: the thumbnail of an item, or a word drawn
// letter by letter. It claims every touch without swallowing it and chooses
// when a touch that began inside its touch area (its cell of the menu, else
// its content) ends inside after moving at most 5 % of the screen width (a
// swipe across it chooses nothing).
class ButtonMenu : public engine::Node, public TracingHeldButtonProtocol {
public:
    static constexpr int kContentTag = 12;
    static constexpr float kMinimumTouchWidth = 50.0f;
    static constexpr float kMaximumMove = 0.05f;

    // The thumbnails' pen is at least this share of their ink's height in
    // every menu: a child sees it from arm's length.
    static constexpr float kThumbnailPenShare = 0.08f;

    // The pen (model units) of thumbnails whose ink is `inkHeight` points
    // tall, drawn at `pixelsPerUnit`: the menu's own pen, raised to the share.
    static float thumbnailPen(float menuPen, float inkHeight, float pixelsPerUnit);
    // The same for the prepared set's thumbnails rendered `textureHeight` points tall.
    static float setThumbnailPen(float menuPen, float inkHeight, float textureHeight);

    static ButtonMenu* createWithIndex(int index);
    static ButtonMenu* createWithWord(int index, const std::string& word);
    ~ButtonMenu() override;

    bool initWithIndex(int index);
    bool initWithWord(int index, const std::string& word);
    bool doWord();

    void setEnabled(bool enabled) override { _enabled = enabled; }
    bool getEnabled() const override { return _enabled; }
    int getIndex() const { return _index; }
    const std::string& getWord() const { return _word; }
    void setDelegate(ButtonMenuDelegate* delegate) { _delegate = delegate; }
    ButtonMenuDelegate* getDelegate() const { return _delegate; }

    // The cell of the menu's layout that the button answers in, in node
    // space (it moves and scales with the button); an empty one leaves the
    // content rectangle. While not in use (the chosen item while it is
    // traced) only the content rectangle answers.
    void setTouchCell(const engine::Rect& cell) { _touchCell = cell; }
    void setTouchCellInUse(bool inUse) { _touchCellInUse = inUse; }
    // The rectangle, in node space, that takes the button's touches.
    engine::Rect touchArea() const;
    // The point, in world space, lies in the touch area.
    bool containsWorldPoint(const engine::Vec2& point) const;
    // The dump's "enabled", as for the toolkit's buttons.
    void addDumpFields(engine::ValueMap& fields) const override;

private:
    static engine::Size showInPoints(engine::Sprite* sprite);
    void centreContent(engine::Node* picture, const engine::Size& size, float centreX);
    void installTouchListener();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    int _index = -1;
    ButtonMenuDelegate* _delegate = nullptr;
    bool _enabled = true;
    bool _touchInside = false;
    bool _touchCellInUse = true;
    engine::Rect _touchCell;
    float _farthestMove = 0.0f;  // from where the touch began
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    std::string _word;
};
