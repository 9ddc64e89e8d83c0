/*
 * Runs the tracing of one item from preparation to clean-up. A menu is attached first, then a
 * model is loaded into a tracing object, and a three-step reset spread over several frames clears
 * the screen, rebuilds it and starts the demonstration. Touches then work on the current path, a
 * pointer borrowed from that object, until the last stroke leads to the success sequence. A few
 * flags tie the parts together: whether the layer is busy, inactive, tracing or successful decides
 * what touches and resets may do. Leaving the menu cancels pending steps and drops the listeners.
 */
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingPath.h"
#include "toolkit/CVViewNode.h"

namespace engine {
// These types appear here only through pointers, so their headers are needed just where they are
// used.
class DrawNode;
class Event;
class EventListenerAcceleration;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class ParticleBatchNode;
class ParticleSystem;
class RenderTexture;
class Sprite;
class SpriteBatchNode;
class Touch;
struct Acceleration;
}  // namespace engine

class ActivityResult;
class CVDrawNode;
class CVDrawTextureNode;
class CVParticleManager;
class RoSoundPlayer;
class StepByStepDelegate;
class TracingLayerSuccessProtocol;
class TracingMenuProtocol;

class TracingSprites;

// The tracing scene node: one instance for the whole app (always a
// WordTracingLayer), created and kept by the app model, borrowed as a child
// by each item menu. It loads a model, demonstrates it, follows the child's
// finger stroke by stroke, draws the ink, stores the result and runs the
// success sequence.
//
// Definitions are split by concern: TracingLayer.cpp (life cycle and reset),
// TracingLayerTouches.cpp, TracingLayerSuccessSequence.cpp, TracingLayerRecord.cpp,
// TracingLayerButtons.cpp, TracingLayerDemo.cpp, TracingLayerTextures.cpp,
// TracingLayerGuides.cpp.
class TracingLayer : public engine::Node, public CVViewNodeDelegate {
public:
    // Child tags.
    static constexpr int kTagModelLineNode = 618001;
    static constexpr int kTagResetButton = 618002;
    static constexpr int kTagOptionsButton = 618003;
    static constexpr int kTagNextButton = 618004;
    // Child of the animation container, not of the layer.
    static constexpr int kTagModelAnimTexture = 618005;
    static constexpr int kTagParticleBatch = 618006;
    static constexpr int kTagSuccessBatch = 618007;
    static constexpr int kTagAnimSpriteBatch = 618008;
    static constexpr int kTagGuidingLines = 618009;
    static constexpr int kTagGuidingShapes = 618010;
    // Child of the menu's node, not of the layer: look it up and remove it there.
    static constexpr int kTagOptionsPopup = 618012;
    static constexpr int kTagStars = 618013;
    static constexpr int kTagDot = 618014;
    // The parent of the model's dots, returned by getNodeForDot().
    static constexpr int kTagDotModel = 618015;
    static constexpr int kTagHintHand = 618017;
    static constexpr int kTagHand = 618018;
    // Holds the nodes of the demonstration; removeAllKindOfSprites empties it without removing it.
    static constexpr int kTagModelAnimContainer = 618024;
    // Action tags.
    static constexpr int kActionDemo = 618019;
    // Action tags are looked up among a node's running actions, separately from child tags, so the
    // two kinds never meet.
    static constexpr int kActionGameTimeLimit = 618021;
    static constexpr int kActionModelFade = 618022;
    static constexpr int kActionPendingSuccess = 618023;
    static constexpr int kActionRepeatModel = 618025;
    static constexpr int kActionDotMotion = 618027;
    static constexpr int kActionDemoEnd = 618028;
    // Ink and markers.
    static constexpr int kTagPenInk = 6792;
    static constexpr int kTagParticleInk = 6793;
    static constexpr int kTagSpriteInk = 6794;
    // Several children may carry this tag at once, and the same holds for the end marker;
    // hideMarkersOfLayer therefore removes them in a loop.
    static constexpr int kTagStartArrow = 35646;
    static constexpr int kTagEndMarker = 35645;
    static constexpr int kMenuBackButton = 11210010;

    // Scheduler keys.
    static constexpr const char* kKeyStepOne = "TracingLayer::resetDrawStepOne";
    // The key lets a waiting step be cancelled by name, which happens when a new reset begins,
    // when the layer is left and after the nested step one of a full reset.
    static constexpr const char* kKeyStepTwo = "TracingLayer::resetDrawStepTwo";
    static constexpr const char* kKeyStepThree = "TracingLayer::resetDrawStepThree";
    static constexpr const char* kKeyHand = "TracingLayer::showHand";
    static constexpr const char* kKeySoundFail = "TracingLayer::doSoundFail";
    static constexpr const char* kKeySuccessEngine = "TracingLayer::updateSuccessEngine";
    static constexpr const char* kKeyRestoreButtons = "TracingLayer::restoreButtons";

    ~TracingLayer() override;

    // --- Life cycle (TracingLayer.cpp) ---------------------------------------------
    virtual bool initLayer();
    // Final set-up belongs in initLayer(), which a subclass overrides.
    bool init() override { return initLayer(); }
    // Besides the layer's own objects it purges the director's cached data and the unused
    // textures, which affects the whole app, so expect later screens to load theirs again.
    void releaseAll();
    // Call it before startWithSVGFile: the step-by-step flag read there is set here from the
    // learning mode.
    virtual void prepareWithMenu(TracingMenuProtocol* menu);
    // Loading alone shows no demonstration; follow it with resetDraw, resetAndStartTracing or
    // waitForPrepareToStart.
    virtual void startWithSVGFile(const std::string& modelPath, const std::string& letter);
    // Ignores null and keeps the former object. The current path is not updated;
    // resetCurrentTracingPath points it at the new object's first stroke.
    void setTracingObject(TracingObject* object);
    // Returns before anything is redrawn, since its first step waits in the scheduler.
    void resetDraw();
    // Clears the screen before it returns, then goes on from the scheduler and ends with the
    // demonstration.
    virtual void resetAndStartTracing();
    // Does not wait: it resets the tracing state and starts the demonstration at once, skipping
    // the reset steps.
    void waitForPrepareToStart();
    void resetCurrentTracingPath();
    // Includes the pending reset steps, so calling this in the middle of a reset stops it, and
    // _busy is not cleared by it.
    void removeAllKindOfActions();
    void removeAllKindOfSprites();
    // Called by each completed reset as well as on entry, so an override must bear being run
    // repeatedly.
    virtual void willbeActivated();
    // Registers touches and makes this layer the one whose distance factor the strokes use; the
    // layer activated last wins.
    virtual void activated();
    // Counterpart of activated(). It also cancels a reset in progress, so nothing appears on the
    // hidden layer afterwards.
    virtual void willBeInactivated();
    void addTouchListener();
    void removeTouchListener();
    // A touch that begins on the current stroke's start traces: the buttons of
    // the layer and of its menu are held until it ends, so that no finger presses one.
    bool holdButtonsOverTheStart(const engine::Vec2& point);
    // Does nothing when no button is held, so the end of a touch, its cancellation and the removal
    // of the listeners can all call it.
    void releaseHeldButtons();
    void setStepByStepMode(bool on);
    // Takes over the settings and always restarts, whereas basicParamChanged restarts only once a
    // stroke has ended.
    void typeChanged();
    void basicParamChanged();
    // Also rebuilds the cache and the points, for settings that change the geometry and not just
    // the look.
    void basicParamChangedForceReset();
    void resetForLanguage();
    virtual void resetCache();
    virtual void removeUserTracing();
    virtual StepByStepDelegate* getStepByStepDelegate();
    // Virtual, unlike getLetter(), so a subclass can name the item differently; the scene dump
    // uses this one.
    virtual std::string getCurrentLetter() const { return _letter; }
    std::string getLetter() const { return _letter; }
    // The unused float gives it the signature of a scheduler callback.
    void testLoop(float) { resetDraw(); }

    // Placement and point spacing.
    virtual void initPoints();
    virtual void initDistance();
    void computeShiftYForSameScaleLetters();

    // --- Touch flow (TracingLayerTouches.cpp) --------------------------------------
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);
    bool checkUserStartTracing(const engine::Vec2& point);
    void checkUserMoveTracing(const engine::Vec2& point);
    void currentTracingPathSuccess(const engine::Vec2& point);
    void cancelTracing(const engine::Vec2& point);
    void doSoundFail(float elapsed);
    void showStartEndForNextPath();
    bool IfStartedNextPath();
    bool isGoingBackAfterSuccess();
    bool carriesOnAlongLastStroke(const engine::Vec2& point);
    bool stillFinishesLastStroke(const engine::Vec2& point);
    virtual bool arePointsNotConnected(const engine::Vec2& a, const engine::Vec2& b);
    virtual float getFactorForMaxDistance();
    void doReset();
    // Another name for doReset().
    void repeatModelTracing() { doReset(); }

    // --- Success (TracingLayerSuccessSequence.cpp) -----------------------------------------
    virtual void lastPathHasBeenCompleted(const engine::Vec2& point);
    void showSuccess();
    virtual void showSuccessAnimation();
    float getDurationBeforeSuccessInteractions();
    void prePrepareGameSuccess();
    // Makes the success game of a rotation index with the layer whose ink it
    // plays with (autoreleased, or null); the games register theirs at start-up.
    using SuccessGameMaker = std::function<TracingLayerSuccessProtocol*(int gameIndex, TracingLayer* layer)>;
    // Static, so one maker serves all layers; it is handed the layer concerned at each call.
    static void setSuccessGameMaker(SuccessGameMaker maker);
    void startSuccessInteractions();
    void stopSuccessInteractions();
    void successInteractionshasFinished();
    void updateSuccessEngine(float elapsed);
    void addAccelerometerListener();
    void removeAccelerometerListener();
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event);
    virtual engine::Vector<engine::Node*> getUserTracedNodes();
    virtual engine::Vector<engine::Node*> userTracedNodesOnPoint(const engine::Vec2& point);
    // The pen success frame for the live difficulty: "whitecircle-10/15/20.png".
    static std::string successFrameName();
    TracingLayerSuccessProtocol* getSuccessGame() const { return _successGame; }
    int getGameIndex() const { return _gameIndex; }
    bool isSuccessState() const { return _successState; }

    // --- Result record (TracingLayerRecord.cpp) ------------------------------------
    virtual void saveInReports();
    std::string getResultName() const;
    std::string getCurrentSettings() const;
    std::string getSizeName() const;
    std::string getDifficultyName() const;
    std::string getAllowStopsName() const;
    std::string getIsShowModelName() const;
    std::string getEasyPointsValidationName() const;
    std::string getDrawOnlyOnModel() const;
    // "child||model||shift" of the current letter object.
    std::string userPointsAsResultString() const;
    // Files one "Tracing" record for the item: true when it reached the user's reports file.
    bool fileTracingRecord(const std::string& name, const std::string& result, const std::string& mode = "FreeMode");
    // Null is passed when the layer is left, to let go of the last result.
    void setResult(ActivityResult* result);
    ActivityResult* getResult() const { return _result; }

    // --- Buttons and options popup (TracingLayerButtons.cpp) -----------------------
    void dismissByViewNode(engine::Node* viewNode) override;
    virtual bool shouldPlayEndOfLetterSound();
    virtual void sayLetter();
    void updateButtons();
    void showAllButton();
    void showResetButton(bool show);
    void showOptionButton(bool show);
    void showNextButton(bool show);
    void enableAllLayoutButtons(bool enable);
    void restoreButtonsAfterAShortWhile();
    // Builds a new list at each call, in the order next, options, reset; _layoutButtonTags holds
    // the same tags in the reverse order.
    std::vector<int> tagForUIButton() const { return {kTagNextButton, kTagOptionsButton, kTagResetButton}; }
    engine::Vec2 positionToShowButton(int tag);
    void doOptionsPopup();
    void doNext();

    // --- Demonstration and hints (TracingLayerDemo.cpp) ----------------------------
    virtual void startDrawModel();
    virtual float drawModel(bool lines, float speed);
    float drawModel(float speed);
    float drawModelForPath(TracingPath* path, TracingPath* previous, float start, bool lines, float speed);
    virtual void drawModelNotAnimated();
    virtual int pointsCount();
    float length();
    void showStartPath();
    void scheduleHand(float delay);
    void unscheduleHand();
    void showHand(float elapsed);
    void unscheduleRepeatTracingModel();
    void removeModelBeingTraced();
    void removeAllModelDots();
    void sayDescription();
    static float getMaxDistanceForNotConnectedPath();
    bool doEndPathMultimediaWhenDrawingModel() const;
    CVDrawTextureNode* getNewModelTextureNode();
    CVDrawTextureNode* getNewModelTextureNode(bool useCache);
    CVDrawTextureNode* getNewModelTextureNode(bool useCache, float width, float height, float dx, float dy);
    CVDrawNode* getNewModelCVDrawNode(bool useCache, float dx, float dy);
    void drawInModelAnimTexture(engine::DrawNode* node);
    void reorderAllLayers();
    engine::Sprite* getTracingHand();
    engine::Sprite* getHandSprite();
    static std::string getHandImageName();
    static engine::Vec2 getHandHotPointDelta();
    void playTick();
    // The "HandColor" tint; false for a value without tint.
    static bool handTint(int handColor, engine::Color3B& tint);

    // --- Guiding lines (TracingLayerGuides.cpp) ------------------------------------
    virtual void showGuidingLine();
    virtual bool needTopGuidingLine();
    virtual bool needBottomGuidingLine();
    static bool needTopGuidingLine(const std::string& letter);
    static bool needBottomGuidingLine(const std::string& letter);
    static std::array<float, 4> getGuidingLinesData();
    float getMaxLetterHeight(bool screen);
    engine::Color4F getLineColor();
    // Read from the child list instead of a flag, so removing the node by tag is enough to make it
    // false.
    bool isGuidingLineShown() const { return getChildByTag(kTagGuidingLines) != nullptr; }

    // --- Textures and batch nodes (TracingLayerTextures.cpp) -----------------------
    virtual float getGlobalScaleForSprites();
    virtual float getLineSize();
    virtual void removeModel();
    CVDrawTextureNode* getDrawModelLineNode(int zOrder);
    void resetTextures();
    void resetModelAnimTexture();
    void removeModelAndRemoveStartAndEnd(bool fade, bool hideMarkers);
    void removeAllKindOfBatch();
    void removeLineDrawingIfNeeded();
    void removeAnimSpriteBatchNodeIfNeeded();
    void removeParticleBatchNodeIfNeeded();
    void removeSuccessBatchNodeIfNeeded();
    void prepareNextBatchNode();
    void setUpNextAnimationBatchNode();
    void releaseAnimationTexture();
    void setUpAnimationBatchNodeStepThree();
    void setUpParticleBatchNode();
    void setUpAnimSpriteBatchNode();
    engine::SpriteBatchNode* getSuccessBatchNode() const { return _successBatchNode; }
    engine::Sprite* getNextAnimatedSprite(const engine::Vec2& point);
    engine::ParticleSystem* get1ParticleSystemForTracing();
    // One particle ink point of a stroke: the next pooled system at the point,
    // scaled for the device, warmed up, tagged and put into the particle batch
    // node; null without a pool. The stroke keeps it among its ink nodes.
    engine::ParticleSystem* particleInkAt(TracingPath* path, const engine::Vec2& point);
    void addToParticleBatchNode(engine::ParticleSystem* particles);
    void addToAnimSpriteBatchNode(engine::Sprite* sprite);
    static int getCapacityForBatchNode() { return 10000; }
    static int getCapacityForParticleBatchNode() { return 10000; }
    void updateSpritesFramesCache();
    CVParticleManager* getParticleManager() const { return _particleManager; }
    engine::ParticleBatchNode* getParticleBatchNode() const { return _particleBatchNode; }
    engine::SpriteBatchNode* getAnimSpriteBatchNode() const { return _animSpriteBatchNode; }
    engine::RenderTexture* getModelAnimTexture() const { return _modelAnimTexture; }

    // --- Accessors ---------------------------------------------------------------
    TracingObject* getTracingObject() const { return _tracingObject; }
    // Borrowed from the tracing object: do not keep it across a load. It is null from the load
    // until the first stroke is chosen.
    TracingPath* getCurrentPath() const { return _currentPath; }
    int getCurrentPathIndex() const { return _currentPathIndex; }
    int getFailureCount() const { return _failureCount; }
    // True until activated() is called for the first time.
    bool getInactive() const { return _inactive; }
    // True from reset step one to step three, and for a moment while the cache is reset.
    bool isBusy() const { return _busy; }
    bool isTracing() const { return _tracing; }
    bool getHasAudioDescription() const { return _hasAudioDescription; }
    void setHasAudioDescription(bool value) { _hasAudioDescription = value; }
    float getDistanceBetweenPoints() const { return _distanceBetweenPoints; }
    float getDistanceBetweenPointsForLine() const { return _distanceBetweenPointsForLine; }
    float getDistanceBetweenPointsForUserTracing() const { return _distanceBetweenPointsForUserTracing; }
    void setDistanceBetweenPoints(float value);
    // Stores the value and lets a loaded object set up its user-tracing points again; before a
    // load only the value is kept.
    void setDistanceBetweenPointsForUserTracing(float value);
    StrokeExtent getMinMax();
    // Looked up by tag at each call: null before prepareWithMenu, and a different node after it
    // has run again.
    engine::Node* getNodeForDot() const { return getChildByTag(kTagDotModel); }
    TracingMenuProtocol* getMenu() const { return _menuView; }
    bool isStepByStepMode() const { return _stepByStepMode; }
    const std::string& getModelPath() const { return _svgFile; }
    RoSoundPlayer* getChimePlayer() const { return _chimePlayer; }
    RoSoundPlayer* getTickPlayer() const { return _tickPlayer; }
    // When this list is not empty, the scene dump takes its strokes from here and not from the
    // single tracing object.
    const engine::Vector<TracingObject*>& getTracingObjectList() const { return _tracingObjects; }

    // The scene dump's "tracing" entry: item, active, strokes, current, completed.
    void addDumpFields(engine::ValueMap& fields) const override;

protected:
    // Protected, so a layer is made only through a subclass.
    TracingLayer() = default;

    // The three reset steps.
    void resetDrawStepOne();
    void resetDrawStepTwo();
    void resetDrawStepThree();
    // Clears the state of the last tracing, picks the first stroke and starts the demonstration.
    void startBranchOfStepThree();
    void unscheduleResetSteps();
    void resizeToVisibleArea();
    void replaceTracingObject(TracingObject* object);
    // The slot is a reference to the member to fill; the layer holds one reference on whatever it
    // contains.
    void replacePlayer(RoSoundPlayer*& slot, RoSoundPlayer* player);
    TracingPath* pathAfter(TracingPath* path) const;
    bool isLastPath(TracingPath* path) const;
    void replayModelAfterFailures();
    // Works down the tree recursively and adds to _heldButtons, so the caller checks first that
    // the list is empty.
    void holdButtonsUnder(engine::Node* node);
    void playFailSoundLater(float delay, const engine::Vec2& point);
    bool isInsideLetterButton(const engine::Vec2& point) const;
    void playChime();
    void playStrokeEndSound();
    void endTimedGame();
    engine::Node* makeLayoutButton(int tag, const std::string& image);
    void placeButton(int tag, bool show);
    bool menuHasPopup() const;
    void showMarkersOf(TracingPath* path);
    void animateCurrentEnd(bool animate);
    // The two flags are independent: (true, false) removes the end markers and leaves the start
    // arrows.
    void hideMarkersOfLayer(bool end, bool start);

    bool _handLeftHanded = false;
    // Kept alive by a retain on its getMenuNode(); whoever replaces the pointer must release that
    // node.
    TracingMenuProtocol* _menuView = nullptr;
    // Not retained here. Null means that no listener is registered, which removeTouchListener
    // relies on.
    engine::EventListenerTouchAllAtOnce* _touchListener = nullptr;
    engine::EventListenerTouchOneByOne* _startGuardListener = nullptr;
    // Holds only buttons that were enabled when taken. Empty means no touch holds any, and a
    // second finger's touch is turned away while it is filled.
    engine::Vector<engine::Node*> _heldButtons;
    engine::EventListenerAcceleration* _accelerometerListener = nullptr;
    engine::Sprite* _tracingHand = nullptr;
    // Retained; releaseAll releases it, as it does the other objects passed to releaseAndClear.
    CVParticleManager* _particleManager = nullptr;
    CVDrawTextureNode* _modelLineNode = nullptr;
    CVDrawNode* _guidingLinesNode = nullptr;
    CVDrawNode* _guidingShapesNode = nullptr;
    TracingLayerSuccessProtocol* _successGame = nullptr;
    // Not retained: points into the paths of _tracingObject and must be cleared before that object
    // is replaced.
    TracingPath* _currentPath = nullptr;
    TracingSprites* _tracingSprites = nullptr;
    engine::Touch* _touch = nullptr;
    ActivityResult* _result = nullptr;  // retained
    StepByStepDelegate* _stepByStepDelegate = nullptr;
    RoSoundPlayer* _chimePlayer = nullptr;
    RoSoundPlayer* _tickPlayer = nullptr;
    engine::Vector<TracingObject*> _tracingObjects;
    bool _endSoundPlayed = false;
    // The part of the stroke just accepted from its progress to its end, while the
    // finger that traced it stays down on the next one.
    std::vector<engine::Vec2> _restOfLastStroke;
    // The nearest the finger came to that rest's end (below 0 once it went away
    // from it: it finished the last stroke).
    float _restEndNearest = -1;
    // Only a starting value: prepareWithMenu sets it from the learning mode.
    bool _stepByStepMode = true;
    bool _successState = false;
    bool _inactive = true;
    bool _gameTouchBegan = false;
    // Read by basicParamChanged to decide on a restart, and cleared when a demonstration begins.
    bool _strokeEnded = false;
    bool _started = false;
    bool _tracing = false;
    int32_t _gameIndex = -1;
    int32_t _currentPathIndex = 0;
    int32_t _failureCount = 0;
    int32_t _lineColorTurn = 1;
    double _lastMoveTime = engine::Clock::now();
    // The layer's defaults for the three spacings; changing this one or the user-tracing one
    // through its setter also refreshes a loaded object.
    float _distanceBetweenPoints = 10;
    float _distanceBetweenPointsForLine = 10;
    float _distanceBetweenPointsForUserTracing = 10;
    std::string _letter;
    std::string _svgFile;
    bool _hasAudioDescription = false;
    std::vector<int32_t> _layoutButtonTags{kTagResetButton, kTagOptionsButton, kTagNextButton};
    // Retained, and swapped only through replaceTracingObject so that the count stays balanced.
    TracingObject* _tracingObject = nullptr;
    engine::SpriteBatchNode* _successBatchNode = nullptr;
    engine::SpriteBatchNode* _animSpriteBatchNode = nullptr;
    engine::ParticleBatchNode* _particleBatchNode = nullptr;
    engine::RenderTexture* _modelAnimTexture = nullptr;
    // Owned by the child list, not retained; null until prepareWithMenu.
    engine::Node* _modelAnimContainer = nullptr;
    int32_t _successCount = 0;
    int32_t _handColor = 0;
    // Raised by step one and lowered by step three. Code that cancels the steps in between has to
    // lower it itself, as willBeInactivated does.
    bool _busy = false;
    // Stays set across the steps, so step two can tell a full reset from a light one; step three
    // and leaving the layer clear it.
    bool _fullResetPending = false;
    // Starts true, so the first completed reset begins the demonstration without being asked;
    // after that only resetAndStartTracing sets it again.
    bool _startAfterReset = true;
};
