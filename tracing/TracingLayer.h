#pragma once

#include <array>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"

namespace engine {
class DrawNode;
class ParticleBatchNode;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class AbstractTracingMenuView;
class CVDrawTextureNode;

// The tracing scene node: one instance for the whole app, created and kept by
// the app model, borrowed as a child by each item menu.
//
// This is the first, small form of the layer: it keeps the state the model
// and the menus ask about (menu, current letter, inactive and five-step flags,
// ink colours and widths) and does the bookkeeping of each operation; the
// demonstration, the strokes, the ink and the success sequence come with the
// tracing core.
class TracingLayer : public engine::Layer {
public:
    // Tags and z-orders of the layer's drawing layers.
    static constexpr int kTagModelLineNode = 618001;
    static constexpr int kTagOptionsPopup = 618012;
    static constexpr int kTagDotModel = 618015;
    static constexpr int kTagHand = 618018;
    static constexpr int kTagSuccessAction = 618019;
    static constexpr int kTagRepeatModel = 618025;
    static constexpr int kTagSuccessAction2 = 618027;
    static constexpr const char* kHandKey = "TracingLayer::hand";
    static constexpr const char* kResetKey = "TracingLayer::reset";

    bool init() override;
    ~TracingLayer() override;

    // Sizes the layer to the visible area, loads the white-circle frames,
    // keeps the menu (retained, the previous one released) and clears the fit
    // values of the letter placement.
    virtual void prepareWithMenu(AbstractTracingMenuView* menu);
    AbstractTracingMenuView* getMenu() const { return _menu; }

    // Off also asks the menu to copy the stored tracing settings into the live copy.
    virtual void setStepByStepMode(bool on);
    bool isStepByStepMode() const { return _stepByStepMode; }

    // Applying changed options: the live settings are copied back to the stored copy.
    virtual void typeChanged();
    virtual void basicParamChanged();
    virtual void basicParamChangedForceReset();

    virtual void resetCache();
    virtual void initPoints();
    virtual void resetAndStartTracing();

    virtual void startWithSVGFile(const std::string& modelPath, const std::string& letter);
    const std::string& getModelPath() const { return _modelPath; }

    void unscheduleHand();
    void unscheduleRepeatTracingModel();
    void stopSuccessInteractions();
    virtual void removeModel();
    virtual void removeUserTracing();
    // Buttons 618002 (reset), 618003 (options), 618004 (Next): (re)made, then
    // shown and placed before the layer becomes active.
    static constexpr int kTagResetButton = 618002;
    static constexpr int kTagOptionsButton = 618003;
    static constexpr int kTagNextButton = 618004;
    virtual void updateButtons();
    virtual void willbeActivated();
    // Makes the layer active (window size, touch listener).
    virtual void activated();
    virtual void willBeInactivated();
    // The four guide levels of the current style in model units (y down):
    // top, x-height, base line, bottom.
    static std::array<float, 4> getGuidingLinesData();
    // Stores the finished tracing in the current user's reports.
    virtual void saveInReports();
    // The ink nodes of the child's tracing (the success games play with them),
    // and those within 30 px of a point.
    virtual engine::Vector<engine::Node*> getUserTracedNodes();
    virtual engine::Vector<engine::Node*> userTracedNodesOnPoint(const engine::Vec2& point);
    // Told by the success game once it has quit.
    void successInteractionshasFinished();
    virtual void showGuidingLine();
    bool isGuidingLineShown() const { return _guidingLineShown; }
    void resetDraw();
    void resetForLanguage();

    CVDrawTextureNode* getNewModelTextureNode();
    CVDrawTextureNode* getDrawModelLineNode(int zOrder);

    float getDistanceBetweenPoints() const { return _distanceBetweenPoints; }
    float getDistanceBetweenPointsForLine() const { return _distanceBetweenPointsForLine; }
    float getDistanceBetweenPointsForUserTracing() const { return _distanceBetweenPointsForUserTracing; }

    bool doEndPathMultimediaWhenDrawingModel() const;
    bool getHasAudioDescription() const { return _hasAudioDescription; }
    bool getInactive() const { return _inactive; }
    engine::SpriteBatchNode* getSuccessBatchNode() const { return _successBatchNode; }
    engine::Sprite* getTracingHand();
    engine::Node* getNodeForDot() const { return getChildByTag(kTagDotModel); }

    // The next colour of the current ink palette, in turn.
    engine::Color4F getLineColor();
    virtual float getGlobalScaleForSprites();
    virtual float getLineSize();

    void addToParticleBatchNode(engine::ParticleSystem* particles);
    void addToAnimSpriteBatchNode(engine::Sprite* sprite);
    engine::Sprite* getNextAnimatedSprite(const engine::Vec2& point);
    void drawInModelAnimTexture(engine::DrawNode* node);
    void reorderAllLayers();

    virtual std::string getCurrentLetter() const { return _currentLetter; }

protected:
    AbstractTracingMenuView* _menu = nullptr;
    std::string _currentLetter;
    std::string _modelPath;
    bool _stepByStepMode = false;
    bool _inactive = true;
    bool _forcedReset = false;
    bool _guidingLineShown = false;
    bool _hasAudioDescription = false;
    size_t _lineColorIndex = 0;
    float _distanceBetweenPoints = 0.0f;
    float _distanceBetweenPointsForLine = 0.0f;
    float _distanceBetweenPointsForUserTracing = 0.0f;
    engine::SpriteBatchNode* _successBatchNode = nullptr;
    engine::ParticleBatchNode* _particleBatchNode = nullptr;
    engine::SpriteBatchNode* _animSpriteBatchNode = nullptr;
};
