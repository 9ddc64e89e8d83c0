#pragma once

#include <functional>
#include <string>

#include "platform/CVLayer.h"
#include "platform/CVNotification.h"

namespace engine {
class EventListenerAcceleration;
class Scene;
class Ref;
}  // namespace engine

// The developer test harness: one scene with a menu of nine image buttons
// that open one test panel at a time, a ruler bar, the screen diagonal and a
// "BACK IN THE GAME" button that returns to the home screen.
class CVTestLayer : public CVLayer, public CVNotificationListener {
public:
    static constexpr int kBackgroundTag = 13010001;
    static constexpr int kSizeLabelTag = 13010002;
    static constexpr int kMessageLabelTag = 13010003;
    static constexpr int kCornerTag = 10;
    static constexpr int kFirstButtonTag = 13010011;
    static constexpr int kLastButtonTag = 13010019;
    static constexpr int kNoPanelTag = 13010004;
    static constexpr int kPanelZOrder = 10;

    static engine::Scene* createScene();
    // The scene "BACK IN THE GAME" opens (the home screen); set by the app's start-up.
    using SceneFactory = std::function<engine::Scene*()>;
    static void setHomeSceneFactory(SceneFactory factory);

    bool init() override;
    ~CVTestLayer() override;
    void onEnter() override;
    void onExit() override;

    void resetDraw();
    void buttonAction(engine::Ref* sender);
    void setMessaString(const std::string& text);
    void setLabelString(const std::string& text);
    void newNotification(const std::string& name) override;

    void addAccelerometerListener();
    void removeAccelerometerListener();

    int getSelectedPanelTag() const { return _selectedTag; }
    // Where a panel lays itself out, in world coordinates: the visible area
    // between the top of the harness's menu and test picture and the bottom
    // of its "BACK IN THE GAME" button (the whole visible area when no
    // harness is on the screen).
    static engine::Rect panelArea();
    // The world box of the harness's "BACK IN THE GAME" button (empty before it is drawn).
    static engine::Rect backButtonBox();

private:
    void drawDecorations(engine::Node* background);
    // The menu's right end, and the height of its row (background space).
    engine::Vec2 addMenu(engine::Node* background);
    // The diagonal label and the one-inch bar, on the menu's row right of it:
    // the colour panels' swatch columns reach down to 160 above the bottom.
    void addRuler(engine::Node* background, const engine::Vec2& menuEnd);
    void addBackButton(engine::Node* background);
    void openSelectedPanel();
    void updatePanelArea(engine::Node* background);
    // Left edge 3 paddings right of the visible origin, centre 1 padding above
    // its bottom and `linesUp` lines higher (a line: its height, at least a padding).
    void placeBottomLabel(int tag, const std::string& text, int linesUp);

    engine::EventListenerAcceleration* _accelerometerListener = nullptr;
    float _padding = 0.0f;
    int _selectedTag = kNoPanelTag;
};
