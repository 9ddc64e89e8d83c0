#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "menus/ButtonMenu.h"
#include "menus/TracingAbstractView.h"
#include "model/ModelTypes.h"
#include "platform/CVNotification.h"
#include "toolkit/CVViewNode.h"
#include "tracing/TracingMenuProtocol.h"

class CVButton;
namespace engine {
class FiniteTimeAction;
}

// Base of every item menu: the item buttons (tag index + 20), the top bar,
// the loading label, the music, the grid of the letter and digit menus, the
// choice of an item and its hand-over to the one tracing layer (its child
// 11210001), Next and Back, item speech, idle animations and stars, the
// panels of the top bar and the relayout. The tracing layer calls the
// virtual operations of the seam below on the menu it was prepared with.
//
// Buttons are kept by item index: `buttons[i]` is the button of item i, or
// null when it could not be made.
class AbstractTracingMenuView : public TracingAbstractView,
                                public ButtonMenuDelegate,
                                public CVViewNodeDelegate,
                                public CVNotificationListener,
                                public TracingMenuProtocol {
public:
    // Children.
    static constexpr int kTagTracingLayer = 11210001;
    static constexpr int kTagFlight = 11210002;
    static constexpr int kTagPlayModePopup = 11210003;
    static constexpr int kTagWordListModal = 11210004;
    static constexpr int kTagLetterSoundModal = 11210005;
    static constexpr int kTagLoading = 11210006;
    static constexpr int kTagBackButton = 11210010;
    static constexpr int kTagPreviousButton = 11210011;
    static constexpr int kTagMenuNextButton = 11210012;
    static constexpr int kTagPlayModeButton = 11210013;
    static constexpr int kTagListButton = 11210014;
    static constexpr int kTagRecordHint = 11210016;
    static constexpr int kTagFontTestMenu = 11210017;
    static constexpr int kTagTooSmall = 11210018;
    static constexpr int kTagStar = 12376;
    static constexpr int kTagImportAlert = 636016;
    static constexpr int kTagListArrow = 5556;
    static constexpr int kTagOptionsPopup = 618012;
    static constexpr int kTagNextButton = 618004;  // the tracing layer's Next button
    static constexpr int kItemTagBase = 20;
    // Actions.
    static constexpr int kActionStartTracing = 63849;
    static constexpr int kActionIdleWait = 11210009;
    static constexpr float kBuildDelay = 0.72f;
    static constexpr float kIdleDelay = 7.0f;
    // The least room between the pictures of two rows of items.
    static constexpr float kRowGap = 2.0f;

    // A plain frame of that menu kind (tests and the model's bridge).
    static AbstractTracingMenuView* create(PX_ViewType viewType);
    bool initWithViewType(PX_ViewType viewType);
    ~AbstractTracingMenuView() override;

    bool init() override;
    void initAll() override;
    void onEnter() override;
    void onExit() override;

    // --- the seam the tracing layer calls --------------------------------------
    // Tells the model which menu kind is showing, then copies the stored
    // tracing settings into the live copy.
    engine::Node* getMenuNode() override { return this; }
    void updateTracingLayerSettingsFromModel() override;
    void nextCallback() override;
    void sayLetterWithCurrentLetterMode(const std::string& letter) override;
    // WordsMenuView::sayWord.
    void sayTracedWord(const std::string& word) override;
    engine::Rect getButtonLetterBounding() const override { return _buttonLetterBounding; }
    engine::Vec2 positionToShowButton(int tag) const override;
    void startNextButtonAnimation() override;
    void stopNextButtonAnimation() override;

    // --- frame operations --------------------------------------------------------
    void buttonChoiceDone(int index, int tag) override;
    void newNotification(const std::string& name) override;
    void dismissByViewNode(engine::Node* node) override;
    void modelChanged(int event) override;
    void menuBackAction() override;
    virtual void previousCallback() {}
    virtual void createTracingLayer();
    virtual void checkVisibilityAndPositionInTracingMode() {}
    virtual void prepareTracingLayer(int index);
    virtual void doletterTouchedInTracing(ButtonMenu* button);
    virtual void initLetters(PX_SvgType type);
    virtual void initLetters() { initLetters(_svgType); }
    virtual void createMenu();
    virtual void finishTracing();
    virtual void moveSelectedLetterMenu(ButtonMenu* button, bool flag);
    virtual float getLineHeightForMenu() const;
    virtual float getStartYForMenu() const;
    virtual void postCreateMenu();
    virtual void recheckMenu(bool show);
    virtual std::string getLetterAtIndex(int index) const;
    virtual void sayCurrentLetterName();
    virtual void postLetterTouched() {}
    virtual void postTracingDeactivated() {}
    virtual engine::Vec2 positionForButtonMenuSelection(ButtonMenu* button) const;
    // The number of items (letters, or the words of the words menu).
    virtual int itemCount() const { return static_cast<int>(_letters.size()); }

    void startBackgroundMusic();
    void doLoading();
    void createMenuDelayed();
    void addBackButton();
    void updateModeButton();
    void addNextPreviousButton();
    void enableAllLayoutButtons(bool enable, bool keepSelected, bool showItems);
    void updateButtonsVisibility();
    void restoreButtonsAfterAShortWhile();
    void clearAllMenus();
    bool inWordList() const { return getChildByTag(kTagWordListModal) != nullptr; }
    float getScaleForSelectedMenu() const;
    void startTracingLayer();
    void afterShowSelectedLetterAnim(const engine::Rect& box);
    void traceNextWord();
    void exitToHomepage();
    void changeFontStyle();

    // Speech, idle animations, stars.
    float getLetterNameDuration(const std::string& name) const;
    void scheduleNextLetterAnimation(float seconds);
    void funLettersAnimation(float dt);
    void unscheduleAndResetLettersAnimation(bool resetTransforms, bool enable);
    void createStepByStepStars();
    void removeAllStars();
    static void starRotateAroundLetter(engine::Node* star, const engine::Size& size, int index);
    // The uniform [0, 1) source of the idle animations (tests inject one).
    static void setRandomSource(std::function<float()> source);
    static float nextRandom();
    // The wait before the next idle animation after animation k.
    static float idleWait(int k, int buttonCount, float finalTilt, float r);

    // Panels and relayout.
    void doPopupMode();
    void doWordLists();
    void doAudioList();
    void openWordList();
    void openAudioList();
    void educateUserAudio();
    // Opens the list (0 letter sounds, 1 word lists) once recording is settled.
    void requestList(int list);
    void openWordLetterListWithDelay(float dt);
    void resetDraw();
    void resetDrawWithDelay(float dt);
    void addFontTestMenu();

    // --- state (tests and subclasses) --------------------------------------------
    const std::vector<std::string>& getLetters() const { return _letters; }
    const std::vector<ButtonMenu*>& getButtons() const { return _buttons; }
    ButtonMenu* buttonAt(int index) const;
    int buttonCount() const;
    const std::vector<engine::Vec2>& getHomePositions() const { return _homePositions; }
    bool isInTracing() const { return _inTracing; }
    bool isMenuBuilding() const { return _menuBuilding; }
    bool isSelectionFlying() const { return _selectionFlying; }
    int getSelectedIndex() const { return _selectedIndex; }
    float getSelectedAnimationDuration() const { return _selectedAnimationDuration; }
    int getPendingList() const { return _pendingList; }
    float getTopBandHeight() const { return _topBandHeight; }
    bool isPaged() const { return _paged; }

protected:
    // Removes and releases every button; empties buttons and home positions.
    void dropButtons();
    // The chosen button, touched while tracing: says its item when it is the
    // chosen one, grows, drops a little and comes back.
    void replayChosenBounce(ButtonMenu* button, engine::FiniteTimeAction* grow, engine::FiniteTimeAction* shrink,
                            float drop);
    // Adds the button of item i (index + 20, z 1000) at its position, hidden.
    void addItemButton(ButtonMenu* button, int index, const engine::Vec2& position);
    // Grows the button list to the item count (null entries).
    void resetButtonSlots();
    // Gives the buttons of one page, in layout order (a new row where x goes
    // back), touch cells that tile their rows, `pad` beyond the outer inks.
    void assignTouchCells(const std::vector<int>& order, const engine::Vec2& pad);
    // The items of `order` in rows, each left to right.
    std::vector<std::vector<int>> rowsOf(const std::vector<int>& order) const;
    std::vector<engine::Rect> homeBoxes() const;
    void dropRowsClearOfEachOther(const std::vector<int>& order, float gap);
    // Gives item i the cell (menu space, at its home position), cut back to
    // clear the top-bar buttons.
    void setItemCell(int index, const engine::Rect& cell);
    // The item's box at its home position (menu space).
    engine::Rect homeBox(int index) const;
    CVButton* addTopButton(const std::string& picture, int tag, void (AbstractTracingMenuView::*action)());
    void forEachButton(const std::function<void(int index, ButtonMenu* button)>& visit) const;
    void reorderPanels();
    void closeTopPanel(int tag);
    // Idle animations.
    void animateBounce();
    void animateTiltRows();
    void animateFullTurn();
    void animateFallRight();
    void animateSlideRows();

    engine::Node* _decorationNode = nullptr;
    std::vector<ButtonMenu*> _buttons;
    std::vector<int> _uiTags;
    std::vector<std::string> _letters;
    std::vector<engine::Vec2> _homePositions;
    bool _selectedVisible = true;
    bool _selectionFlying = false;
    bool _setupDone = false;
    bool _menuBuilding = false;
    bool _inTracing = false;
    bool _paged = false;
    int _selectedIndex = -1;
    int _nameSoundFlag = -1;
    float _selectedAnimationDuration = 0.0f;
    engine::Rect _buttonLetterBounding;
    PX_SvgType _svgType = PX_SvgType_Letter;
    float _topBandHeight = 0.0f;
    float _navButtonScale = 0.0f;
    int _pendingList = -1;
};
