#pragma once

#include <string>

#include "engine/scene/Node.h"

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
// when a touch that began inside ends inside after moving at most 5 % of the
// screen width (a swipe across it chooses nothing).
class ButtonMenu : public engine::Node {
public:
    static constexpr int kContentTag = 12;
    static constexpr float kMinimumTouchWidth = 50.0f;
    static constexpr float kMaximumMove = 0.05f;

    static ButtonMenu* createWithIndex(int index);
    static ButtonMenu* createWithWord(int index, const std::string& word);
    ~ButtonMenu() override;

    bool initWithIndex(int index);
    bool initWithWord(int index, const std::string& word);
    bool doWord();

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool getEnabled() const { return _enabled; }
    int getIndex() const { return _index; }
    const std::string& getWord() const { return _word; }
    void setDelegate(ButtonMenuDelegate* delegate) { _delegate = delegate; }
    ButtonMenuDelegate* getDelegate() const { return _delegate; }

    // The point, in world space, lies in the content rectangle (centred on
    // the button's position).
    bool containsWorldPoint(const engine::Vec2& point) const;
    // The dump's "enabled", as for the toolkit's buttons.
    void addDumpFields(engine::ValueMap& fields) const override;

private:
    static engine::Size showAtDesignSize(engine::Sprite* sprite);
    void centreContent(engine::Node* picture, const engine::Size& size, float centreX);
    void installTouchListener();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    int _index = -1;
    ButtonMenuDelegate* _delegate = nullptr;
    bool _enabled = true;
    bool _touchInside = false;
    float _farthestMove = 0.0f;  // from where the touch began
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    std::string _word;
};
