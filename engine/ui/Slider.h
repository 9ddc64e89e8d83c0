#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

// A horizontal slider: a bar, a progress bar from its left end to the ball,
// and a ball with normal, pressed and disabled pictures. The percent runs
// from 0 to the maximum percent (100 by default). A touch on the bar or the
// ball moves the ball to the finger and keeps following it, also outside the
// bar, until the finger is lifted (ON_SLIDEBALL_UP).
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& ballNormal, const std::string& progress = "");
    bool init() override;

    void loadBarTexture(const std::string& file);
    void loadProgressBarTexture(const std::string& file);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    void loadSlidBallTextureNormal(const std::string& file);
    void loadSlidBallTexturePressed(const std::string& file);
    void loadSlidBallTextureDisabled(const std::string& file);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsBarRenderer(const Rect& capInsets);
    void setCapInsetProgressBarRenderer(const Rect& capInsets);

    // At least 1; the percent is clamped to it.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return _maxPercent; }
    // Clamped to 0 .. maximum; no event.
    void setPercent(int percent);
    int getPercent() const { return _percent; }

    void addEventListener(Callback callback) { _eventCallback = std::move(callback); }

    Scale9Sprite* getBarRenderer() const { return _bar; }
    Scale9Sprite* getProgressBarRenderer() const { return _progress; }
    Node* getSlidBallRenderer() const { return _ball; }
    Scale9Sprite* getSlidBallNormalRenderer() const { return _ballNormal; }
    Scale9Sprite* getSlidBallPressedRenderer() const { return _ballPressed; }
    Scale9Sprite* getSlidBallDisabledRenderer() const { return _ballDisabled; }

    // On the bar, or on the ball where it overhangs the bar.
    bool hitTest(const Vec2& worldPoint) const override;
    // The dump's "percent".
    void addDumpFields(ValueMap& fields) const override;
    // The percent a point of the slider's space stands for.
    int percentForPosition(const Vec2& local) const;

    Size getVirtualRendererSize() const override { return _barTextureSize; }
    Node* getVirtualRenderer() override;

protected:
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    void pushDownEvent() override;
    void moveEvent() override;
    void releaseUpEvent() override;
    void cancelUpEvent() override;
    bool keepsPressOutside() const override { return true; }
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    bool load(Scale9Sprite* renderer, std::string& name, const std::string& file);
    void setPercentFromTouch(const Vec2& worldPoint);
    void dispatch(EventType type);
    void layoutRenderers();

    Scale9Sprite* _bar = nullptr;
    Scale9Sprite* _progress = nullptr;
    Node* _ball = nullptr;
    Scale9Sprite* _ballNormal = nullptr;
    Scale9Sprite* _ballPressed = nullptr;
    Scale9Sprite* _ballDisabled = nullptr;
    std::string _barFile, _progressFile, _ballNormalFile, _ballPressedFile, _ballDisabledFile;
    bool _progressLoaded = false;
    bool _ballPressedLoaded = false;
    bool _ballDisabledLoaded = false;
    Size _barTextureSize;
    bool _scale9Enabled = false;
    bool _ignoreSizeBeforeScale9 = true;
    Rect _capInsetsBar;
    Rect _capInsetsProgress;
    int _maxPercent = 100;
    int _percent = 0;
    Callback _eventCallback;
};

}  // namespace engine::ui
