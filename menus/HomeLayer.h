#pragma once

#include <string>
#include <vector>

#include "model/ModelListener.h"
#include "platform/CVHomeLayer.h"
#include "platform/CVNotification.h"
#include "toolkit/CVViewNode.h"
#include "toolkit/PanelFactory.h"

namespace engine {
class EventListenerTouchOneByOne;
class Scene;
}  // namespace engine
class CVButton;
class RoSoundPlayer;
class TracingAbstractView;

// The home screen: the five item-menu buttons, the corner buttons, the title,
// the intro of the first visit, the idle animations and the music; its
// buttons open the item menus and, through the panel factory, the panels of
// the parents' and reports' areas.
class HomeLayer : public CVHomeLayer, public ModelListener, public CVViewNodeDelegate, public CVNotificationListener {
public:
    static constexpr int kLayerTag = 19950002;
    // Nodes.
    static constexpr int kBackgroundTag = 19900001;
    static constexpr int kParticlesTag = 11110018;
    static constexpr int kTitleTag = 11110014;
    static constexpr int kShapesTag = 11110017;
    static constexpr int kCapitalsTag = 11110006;
    static constexpr int kSmallLettersTag = 11110007;
    static constexpr int kDigitsTag = 11110008;
    static constexpr int kWordsTag = 11110009;
    static constexpr int kUsersTag = 19900007;
    static constexpr int kParentsTag = 19900005;
    static constexpr int kSettingsTag = 11110012;
    static constexpr int kWorksheetsTag = 11110016;
    static constexpr int kUserNameTag = 11110013;
    static constexpr int kRobotTag = 11110011;
    static constexpr int kRateStarTag = 19900003;
    static constexpr int kMarketingTag = 19900009;
    static constexpr int kParentsArrowTag = 11110003;
    static constexpr int kParentsArrowActionTag = 11110024;
    static constexpr int kTooStretchedTag = 19950004;
    // Panels.
    static constexpr int kParentsPanelTag = 19900006;
    static constexpr int kProfilesPanelTag = 19900008;
    static constexpr int kSettingsPanelTag = 11110019;
    static constexpr int kWorksheetPanelTag = 11110020;
    static constexpr int kMarketingPanelTag = 19900010;
    static constexpr int kRateAlertTag = 19900004;
    static constexpr int kNewFeaturesTag = 11110023;
    static constexpr int kRecordHintTag = 11110021;
    static constexpr int kImportAlertTag = 636016;

    static engine::Scene* createScene();
    static HomeLayer* create();
    HomeLayer();
    ~HomeLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    engine::Vec2 positionToShowButton(int tag) override;
    engine::Vec2 positionToHideButton(int tag) override;
    void doMarketing() override;
    void newNotification(const std::string& name) override;
    void dismissByViewNode(engine::Node* node) override;
    void modelChanged(int event) override;

    // A new home layer after a menu: no intro, idle animations after its buttons show.
    void activatedSoon();
    static void updateSvgDataCacheForFont();
    // The panel list, in order; and the tags the intro and showAllWithDelay walk.
    static const std::vector<int>& getTagsForUI();
    static const std::vector<int>& uiTags();
    // "ui/<base>-<style string>.png".
    static std::string addFontStyleExtensionAndIgnoreFrenchCursiveBoucle(const std::string& base, bool ignoreLoops);
    // The same with the loops ignored (French cursive without loops named as French cursive).
    static std::string addFontStyleExtension(const std::string& base);
    // The pictures of the small-letters button (loops not ignored), the words button and the title.
    static std::string getLowerLetterButtonName();
    static std::string getWordButtonName();
    static std::string getTitleFilename();
    // An image button, invisible.
    static CVButton* fastButtonWithImage(const std::string& picture);
    // The long sounds the developer sound checks play.
    static const std::vector<std::string>& longSounds();

    // Item menus.
    void doUppercase();
    void doLowercase();
    void doNumbers();
    void doWords();
    void doForms();
    void doAndroidRobot();
    // Panels.
    void doSettings();
    void doProfiles();
    void doParents();
    void doWorksheet();
    void doRateAppView();
    void doNewFeatureAlert();

    // Operations no screen calls.
    void startShow();
    void hideAllImmediatly();
    void startPostIntroAnim();
    // Developer checks: every long sound of the app, then every preloaded effect twice in a row.
    void testSound();
    void testSound2();
    void doDebugMenu() {}
    void testExport() {}
    void updateWindMill() {}
    void windmillAnimation() {}

    bool isIntroDue() const { return _introDue; }
    bool isPostIntro() const { return _postIntro; }
    bool isLeaving() const { return _leaving; }
    bool isWorksheetPending() const { return _worksheetPending; }
    // Seconds from entering to the end of the intro (E), known once it started.
    float getIntroEnd() const { return _introEnd; }

    // Opening an item menu: its shell scene, then the slide.
    engine::Scene* newSceneForView(TracingAbstractView* view);
    void showActivityAndWithScene(TracingAbstractView* view, engine::Scene* scene);

private:
    template <class Menu>
    void openMenu();
    // Building.
    void doBackgroundImage();
    void updateAll();
    float topDecorationsBottom();
    void fitLettersButtons();
    engine::Rect shownBox(int tag);
    engine::Rect parentsArrowBox();
    void keepLettersButtonsClear();
    void updateLettersButton();
    void updateLanguageButtons();
    void updateProfileUserName();
    void updateAndroidRobot();
    void updateRateAppStar();
    engine::Node* addImageButton(const std::string& picture, int tag, int zOrder, void (HomeLayer::*action)());
    // Showing.
    void prepareAll();
    void startUI();
    void startIntroAnim();
    void showAllWithDelay(float dt);
    void startBackgroundMusic();
    void ting();
    void checkIfShowParentsArrow();
    void removeSafelyArrowParentTag();
    void robotAnimation();
    void rateStarAnimation();
    void resetSvgWithDelay(float dt);
    void resetDrawWithDelayFirst(float dt);
    void resetDrawWithDelay(float dt);
    void scheduleRedraw();
    // Actions.
    void removeAllViewNode();
    void educateUserAudio();
    void openWorksheet();
    void openWorksheetWithDelay(float dt);
    static void resumeMusicIfConcerned(int tag);
    PanelArgs tableArgs(const std::string& titleKey, bool gate) const;
    void addImportAlert(bool success);
    bool closeOpenPanels();

    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _postIntro = false;
    bool _introDue = false;
    bool _leaving = false;
    bool _updating = false;
    bool _worksheetPending = false;
    float _introEnd = 0.0f;
    // Set by fitLettersButtons on a screen too flat for the rows where they
    // stand on a 4:3 screen: how far each row of item-menu buttons moves
    // down, and the highest the settings button's top may be.
    float _topRowDrop = 0.0f;
    float _bottomRowDrop = 0.0f;
    float _settingsCeiling = 1e9f;
    RoSoundPlayer* _introSound = nullptr;
};
