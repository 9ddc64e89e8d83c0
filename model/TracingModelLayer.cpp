// The bridge to the one tracing layer, the live and stored copies of the
// adjustable tracing settings, and the tracing quantities derived from them.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/actions/Action.h"
#include "letters/CVScalePos.h"
#include "model/TracingModel.h"
#include "tracing/TracingMenuProtocol.h"
#include "tracing/WordTracingLayer.h"

namespace {

// layerPrepareWithMenu looks for this tag to tell whether a menu already holds the tracing layer,
// so it must differ from the tags of the menu's other children.
constexpr int kTracingLayerTag = 11210001;
constexpr int kTracingLayerZOrder = 1002;

// Settings are floats that may have been through storage, so they are matched within 0.001 and not
// with ==.
bool near(float value, float target) { return std::fabs(value - target) < 0.001f; }

}  // namespace

// --- Attaching the layer ------------------------------------------------------------

void TracingModel::layerPrepareWithMenu(TracingMenuProtocol* menu) {
    if (!menu || !_tracingLayer) {
        engine::log("\n## CVERROR::TracingModel::layerPrepareWithMenu no menu or no tracing layer");
        return;
    }
    engine::Node* menuNode = menu->getMenuNode();
    // A menu that already has a child with the tag skips the attaching. Otherwise the layer leaves
    // its old parent first, because a node can have one parent only; cleanup is false so that its
    // actions and timers are kept through the move.
    if (!menuNode->getChildByTag(kTracingLayerTag)) {
        // A layer still held by the previous menu moves to this one.
        if (_tracingLayer->getParent()) _tracingLayer->removeFromParentAndCleanup(false);
        menuNode->addChild(_tracingLayer, kTracingLayerZOrder, kTracingLayerTag);
    }
    _tracingLayer->prepareWithMenu(menu);
    // Outside the words menu the layer starts hidden and appears when traStartWithWord or
    // traPrepareAndStartWithSVGFile is called.
    _tracingLayer->setVisible(_currentViewType == PX_ViewType_Words);
    menu->updateTracingLayerSettingsFromModel();
    // Step-by-step tracing is on for learning mode 0 and off for every other value.
    // setTraStepByStepMode can change it later, but the next prepare sets it from the learning
    // mode again.
    _tracingLayer->setStepByStepMode(_learningMode == 0);
}

// --- Forwards -------------------------------------------------------------------------
// Every forward needs the layer; the home screen makes it before any menu opens.

#define CV_LAYER_OR(result)                                                                   \
    if (!_tracingLayer) {                                                                     \
        engine::log("\n## CVERROR::TracingModel::%s no tracing layer", __func__);             \
        return result;                                                                        \
    }

void TracingModel::traTypeChanged() {
    // An empty argument turns the macro into a plain "return;" for void methods. Methods with a
    // result pass the fallback value there.
    CV_LAYER_OR()
    _tracingLayer->typeChanged();
}

// A new size takes the forced reset, the same path as traBasicParamChangedForceReset, and not the
// plain change of traBasicParamChanged.
void TracingModel::traSizeChanged() {
    CV_LAYER_OR()
    _tracingLayer->basicParamChangedForceReset();
}

void TracingModel::traBasicParamChangedForceReset() {
    CV_LAYER_OR()
    _tracingLayer->basicParamChangedForceReset();
}

void TracingModel::traBasicParamChanged() {
    CV_LAYER_OR()
    _tracingLayer->basicParamChanged();
}

// The order matters: the cache is emptied before the points are set up again, and tracing restarts
// once the new points exist.
void TracingModel::resetTraCacheAndInit() {
    CV_LAYER_OR()
    _tracingLayer->resetCache();
    _tracingLayer->initPoints();
    _tracingLayer->resetAndStartTracing();
}

// The layer may be hidden, either by layerPrepareWithMenu or by traWillBeInactivated, so it is
// shown before the word starts.
void TracingModel::traStartWithWord(const std::string& word) {
    CV_LAYER_OR()
    _tracingLayer->setVisible(true);
    _tracingLayer->startWithWord(word);
}

// The hand and the repeat of the model are unscheduled first, so a timer set for the previous
// letter cannot fire into the new one.
void TracingModel::traPrepareAndStartWithSVGFile(const std::string& modelPath, const std::string& letter) {
    CV_LAYER_OR()
    _tracingLayer->unscheduleHand();
    _tracingLayer->unscheduleRepeatTracingModel();
    _tracingLayer->setVisible(true);
    _tracingLayer->startWithSVGFile(modelPath, letter);
}

// Clears the finished word: timers and success effects stop before the model and the user's
// strokes are removed. It does not start the next word; that takes a separate call.
void TracingModel::traPrepareTraceNextWord() {
    CV_LAYER_OR()
    _tracingLayer->unscheduleHand();
    _tracingLayer->unscheduleRepeatTracingModel();
    _tracingLayer->stopSuccessInteractions();
    _tracingLayer->removeModel();
    _tracingLayer->removeUserTracing();
}

// The layer is told first and hidden afterwards. It stays attached to its menu and the model keeps
// its reference, so a later start call can show it again.
void TracingModel::traWillBeInactivated() {
    CV_LAYER_OR()
    _tracingLayer->willBeInactivated();
    _tracingLayer->setVisible(false);
}

void TracingModel::traShowGuidingLine() {
    CV_LAYER_OR()
    _tracingLayer->showGuidingLine();
}

void TracingModel::traResetDraw() {
    CV_LAYER_OR()
    _tracingLayer->resetDraw();
}

void TracingModel::resetTraForLanguage() {
    CV_LAYER_OR()
    _tracingLayer->resetForLanguage();
}

void TracingModel::setTraStepByStepMode(bool on) {
    CV_LAYER_OR()
    _tracingLayer->setStepByStepMode(on);
}

CVDrawTextureNode* TracingModel::getTraNewModelTextureNode() {
    CV_LAYER_OR(nullptr)
    return _tracingLayer->getNewModelTextureNode();
}

// Without a layer the model's own speed is returned, so callers still get the configured value and
// not zero.
float TracingModel::getLayerLetterTracingSpeed() {
    CV_LAYER_OR(_modelLetterTracingSpeed)
    return _tracingLayer->getLetterTracingSpeed();
}

// The three distance getters return 0 without a layer, so a caller that divides by the result has
// to test it first.
float TracingModel::getDistanceBetweenPoints() {
    CV_LAYER_OR(0.0f)
    return _tracingLayer->getDistanceBetweenPoints();
}

float TracingModel::getDistanceBetweenPointsForLine() {
    CV_LAYER_OR(0.0f)
    return _tracingLayer->getDistanceBetweenPointsForLine();
}

float TracingModel::getDistanceBetweenPointsForUserTracing() {
    CV_LAYER_OR(0.0f)
    return _tracingLayer->getDistanceBetweenPointsForUserTracing();
}

CVDrawTextureNode* TracingModel::getDrawModelLineNode(int zOrder) {
    CV_LAYER_OR(nullptr)
    return _tracingLayer->getDrawModelLineNode(zOrder);
}

bool TracingModel::doEndPathMultimediaWhenDrawingModel() {
    CV_LAYER_OR(false)
    return _tracingLayer->doEndPathMultimediaWhenDrawingModel();
}

bool TracingModel::getHasAudioDescription() {
    CV_LAYER_OR(false)
    return _tracingLayer->getHasAudioDescription();
}

engine::Sprite* TracingModel::getTracingHand() {
    CV_LAYER_OR(nullptr)
    return _tracingLayer->getTracingHand();
}

engine::Node* TracingModel::getNodeForDot() {
    CV_LAYER_OR(nullptr)
    return _tracingLayer->getNodeForDot();
}

engine::SpriteBatchNode* TracingModel::getSuccessBatchNode() {
    CV_LAYER_OR(nullptr)
    return _tracingLayer->getSuccessBatchNode();
}

engine::Color4F TracingModel::getLineColor() {
    // The fallback sits inside the macro's if, so it is evaluated only when there is no layer. The
    // macro has one parameter: a fallback with a comma outside parentheses would not compile.
    CV_LAYER_OR(_lineColors.empty() ? engine::Color4F::WHITE : _lineColors.front())
    return _tracingLayer->getLineColor();
}

float TracingModel::getGlobalScaleForSprites() {
    CV_LAYER_OR(1.0f)
    return _tracingLayer->getGlobalScaleForSprites();
}

void TracingModel::addToParticleBatchNode(engine::ParticleSystem* particles) {
    CV_LAYER_OR()
    _tracingLayer->addToParticleBatchNode(particles);
}

void TracingModel::addToAnimSpriteBatchNode(engine::Sprite* sprite) {
    CV_LAYER_OR()
    _tracingLayer->addToAnimSpriteBatchNode(sprite);
}

engine::Sprite* TracingModel::getNextAnimatedSprite(const engine::Vec2& point) {
    CV_LAYER_OR(nullptr)
    return _tracingLayer->getNextAnimatedSprite(point);
}

void TracingModel::drawInModelAnimTexture(engine::DrawNode* node) {
    CV_LAYER_OR()
    _tracingLayer->drawInModelAnimTexture(node);
}

// A missing layer counts as inactive, so callers that hold back while tracing is inactive also do
// so here.
bool TracingModel::getInactive() {
    CV_LAYER_OR(true)
    return _tracingLayer->getInactive();
}

void TracingModel::reorderAllLayers() {
    CV_LAYER_OR()
    _tracingLayer->reorderAllLayers();
}

// The fallback is the size computed from the letter placement, not a constant; see
// getNotWordLineSize.
float TracingModel::getLineSize() {
    CV_LAYER_OR(getNotWordLineSize())
    return _tracingLayer->getLineSize();
}

void TracingModel::traRunAction(engine::Action* action) {
    CV_LAYER_OR()
    if (action) _tracingLayer->runAction(action);
}

void TracingModel::traAddChild(engine::Node* node, int zOrder) {
    CV_LAYER_OR()
    if (node) _tracingLayer->addChild(node, zOrder);
}

// Reordering is valid only for a child of this layer, so a node without a parent or under another
// parent is left as it is.
void TracingModel::traReorderChild(engine::Node* node, int zOrder) {
    CV_LAYER_OR()
    if (node && node->getParent() == _tracingLayer) _tracingLayer->reorderChild(node, zOrder);
}

#undef CV_LAYER_OR

// --- Live and stored settings ---------------------------------------------------------

void TracingModel::updateTracingLayerSettingsFromModel() {
    // The scale goes through its setter because CVScalePos keeps a copy too. The other values are
    // plain members, and nothing is written to storage in this direction.
    setLayerTracingScale(_modelTracingScale);
    _layerUserMaxDistance = _modelUserMaxDistance;
    _layerTracingType = _modelTracingType;
    _layerShowCurveExample = _modelShowCurveExample;
    _layerUserTracingMode = _modelUserTracingMode;
    _layerStopOnEndPoints = _modelStopOnEndPoints;
    _layerUseCurvePoints = _modelUseCurvePoints;
}

// Keeps the live scale and the placement's curve scale equal; assigning _layerTracingScale
// directly would leave letters placed at the old scale.
void TracingModel::setLayerTracingScale(float value) {
    _layerTracingScale = value;
    CVScalePos::shared()->setTracingCurveScale(value);
}

void TracingModel::updateModelFromTracingLayerSettings() {
    // The size comes from the placement's curve scale, which the five-step
    // mode may have changed behind the live copy.
    setLayerTracingScale(CVScalePos::shared()->curveScale);
    // Every setter from here on updates the member and stores the value. Their results are not
    // looked at, so one failed write does not stop the rest.
    setModelTracingScale(_layerTracingScale);
    setModelUserMaxDistance(_layerUserMaxDistance);
    setModelTracingType(_layerTracingType);
    setModelShowCurveExample(_layerShowCurveExample);
    setModelUserTracingMode(_layerUserTracingMode);
    setModelStopOnEndPoints(_layerStopOnEndPoints);
    setModelUseCurvePoints(_layerUseCurvePoints);
}

// The member changes before the store is tried, so after a false result the model still uses the
// new value for this run. The live copy is untouched until updateTracingLayerSettingsFromModel;
// the setters below follow the same pattern.
bool TracingModel::setModelTracingScale(float value) {
    _modelTracingScale = value;
    return setTracingSettingFloat("tracingScale", value);
}

bool TracingModel::setModelUserMaxDistance(float value) {
    _modelUserMaxDistance = value;
    return setTracingSettingFloat("tracingUserMaxDistance", value);
}

bool TracingModel::setModelTracingType(int value) {
    _modelTracingType = value;
    return setTracingSettingInt("tracingType", value);
}

bool TracingModel::setModelShowCurveExample(bool value) {
    _modelShowCurveExample = value;
    return setTracingSettingBool("tracingShowCurveExample", value);
}

bool TracingModel::setModelUserTracingMode(int value) {
    _modelUserTracingMode = value;
    return setTracingSettingInt("userTracingMode", value);
}

bool TracingModel::setModelStopOnEndPoints(bool value) {
    _modelStopOnEndPoints = value;
    return setTracingSettingBool("stopOnEndPoints", value);
}

bool TracingModel::setModelUseCurvePoints(bool value) {
    _modelUseCurvePoints = value;
    return setTracingSettingBool("tracingUseCurvePoints", value);
}

// --- Derived quantities ---------------------------------------------------------------

int TracingModel::getMinPointFromEndForCompletion() { return CVScalePos::shared()->curveScale < 0.5f ? 1 : 2; }

float TracingModel::getNotWordLineSize() {
    CVScalePos* placement = CVScalePos::shared();
    const float modelSize = std::max(placement->modelWidth, placement->modelHeight);
    const float scale = placement->getCurveScaleForVexa();
    float k = 0.002f;
    if (isFormMenu()) {
        k = 0.0015f;
    } else if (isCursive()) {
        // This choice looks at the raw curveScale, while the product below uses
        // getCurveScaleForVexa, so the two can differ. A curveScale of exactly 0.6 takes the
        // thinner 0.001.
        k = placement->curveScale > 0.6f ? 0.0015f : 0.001f;
    }
    // The factor moves in steps and is not interpolated: 60 gives 20, 45 gives 15, and any other
    // distance, such as 50, keeps 10.
    float f = 10.0f;
    if (near(_layerUserMaxDistance, 60.0f)) {
        f = 20.0f;
    } else if (near(_layerUserMaxDistance, 45.0f)) {
        f = 15.0f;
    }
    // A side of 100 at scale 0.5 with k = 0.002 and f = 10 comes to 1 and is raised to 1.5; large
    // models stop at 20.
    return std::clamp(modelSize * scale * k * f, 1.5f, 20.0f);
}
