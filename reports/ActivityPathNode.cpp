/*
 * Draws one stored tracing in a panel and replays the child's strokes. initActPathNode makes the
 * labels, the coloured area and the button, then build reads the strokes through the helper and
 * works out the scale and offsets that placeOf needs. tracePath does the drawing for both the
 * still picture and the replay. replayHit resets the progress and schedules drawShape, which
 * redraws the picture on each tick with more child points until tracePath reports that it reached
 * the end.
 */
#include "reports/ActivityPathNode.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "reports/ActivityResult.h"
#include "reports/DrawTracingReportsHelper.h"
#include "platform/LocalizedText.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVTouch.h"

namespace {

constexpr const char* kReplayKey = "ActivityPathNode.drawShape";
constexpr float kDotRadius = 6.0f;

engine::Label* panelLabel(const std::string& text, float size, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "", size);
    label->setColor(colour);
    return label;
}

// The colours repeat after three strokes, so stroke 3 has the colour of stroke 0. The byte
// channels are divided by 255 because Color4F takes fractions.
engine::Color4F childColour(size_t k) {
    const engine::Color3B& c = DrawTracingReportsHelper::childColours()[k % 3];
    return engine::Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

}  // namespace

ActivityPathNode* ActivityPathNode::create(aResult* step, const engine::Size& size, bool showStep, int stepNumber) {
    return engine::createWith<ActivityPathNode>(
        [&](ActivityPathNode* node) { return node->initActPathNode(step, size, showStep, stepNumber); });
}

ActivityPathNode::~ActivityPathNode() {
    if (_drawNode) _drawNode->release();
    if (_reader) _reader->release();
    if (_record) _record->release();
    if (_step) _step->release();
}

bool ActivityPathNode::initActPathNode(aResult* step, const engine::Size& size, bool showStep, int stepNumber) {
    if (!engine::Node::init() || !step) return false;
    step->retain();
    _step = step;
    _record = step->activity;
    // step->activity is a plain pointer that the record's destructor clears, so the node holds its
    // own reference to the record.
    if (_record) _record->retain();
    setContentSize(size);
    CVDevice* device = CVDevice::shared();
    const float p = device->getCellPadding();
    const float hc = device->getCellHeight();
    const float hn = size.height;

    _title = step->getHeader();
    if (showStep) _title = fillPlaceholders("%s - Step %i", {_title, std::to_string(stepNumber)});
    _subTitle = step->getSubHeader();
    _date = CVHelp::dateAndhourFromTimeStamp(_record ? _record->date : 0);

    engine::Label* title = panelLabel(_title, device->getCellHeaderFontSize(), engine::Color3B(30, 30, 30));
    title->setPosition(p + title->getContentSize().width / 2, hn - 0.3f * hc);
    addChild(title, 10);
    engine::Label* sub = panelLabel(_subTitle, device->getFontSize() * 0.7f, engine::Color3B(0, 183, 211));
    sub->setPosition(p + sub->getContentSize().width / 2, hn - 0.7f * hc);
    addChild(sub, 10);
    engine::Label* date = panelLabel(_date, device->getFontSize(), engine::Color3B(90, 85, 165));
    date->setPosition(size.width - date->getContentSize().width / 2 - p, hn - 0.3f * hc);
    addChild(date, 10);

    // The top hc of the panel is kept for the labels and the rest is the coloured area. A panel
    // lower than one cell gives 0 rather than a negative height.
    _drawHeight = std::max(hn - hc, 0.0f);
    if (CVLayerColor* area = CVLayerColor::create(engine::Color4B(0, 183, 211, 255), size.width, _drawHeight)) {
        area->setPosition(0, 0);
        addChild(area, 1);
    }
    if (CVButton* replay = CVButton::buttonWithTitle(CVLocalization::getString("Replay"), 1)) {
        const engine::Size b = replay->getContentSize();
        replay->setPosition(p + b.width / 2, hn - hc - p - b.height / 2);
        cvOnTouchEnded(replay, this, [this] { replayHit(); });
        addChild(replay, 10);
    }
    // The coloured layer already has the full height; from here on the padding is taken off for
    // the drawing itself. With hn = 300, hc = 60 and p = 10 the layer is 240 high and the drawing
    // area 220. build needs _area, so it runs after this.
    _drawHeight = std::max(_drawHeight - 2 * p, 0.0f);
    _area = engine::Size(std::max(size.width - 2 * p, 0.0f), _drawHeight);
    build();
    return true;
}

// Swaps in an empty draw node. The extra retain keeps the pointer valid apart from the parent's
// hold on the child, and is paired with the release here or in the destructor.
void ActivityPathNode::newDrawNode() {
    if (_drawNode) {
        _drawNode->clear();
        _drawNode->removeFromParent();
        _drawNode->release();
    }
    _drawNode = engine::DrawNode::create(2.0f);
    _drawNode->retain();
    const float p = CVDevice::shared()->getCellPadding();
    _drawNode->setPosition(p, p);
    addChild(_drawNode, 20, kDrawNodeTag);
}

// Can be called again: the old draw node and reader are released and the geometry is worked out
// anew from _step.
void ActivityPathNode::build() {
    newDrawNode();
    if (_reader) _reader->release();
    _reader = DrawTracingReportsHelper::create();
    _reader->retain();
    _reader->setResult(_step);
    const float w = _reader->getTracingWidth();
    const float h = _reader->getTracingHeight();
    _drawable = false;
    // One zero side is accepted, as a straight stroke has no extent across its direction. With
    // both zero there is nothing to divide by, so _drawable stays false and tracePath draws
    // nothing.
    if ((w <= 0 && h <= 0) || _area.width <= 0 || _area.height <= 0) {
        engine::log("CVError::ActivityPathNode::build:: !!!! one dim is 0 !");
        return;
    }
    // A vertical or horizontal stroke (a "1", an "l") is scaled by its non-zero side.
    const bool byWidth = h <= 0 || (w > 0 && w / h > _area.width / _area.height);
    // The side that fills the area first sets the scale, and 0.8 leaves a tenth of that side free
    // at each end. For an area of 400 x 200 and a tracing of 100 x 100, 1 is not above 2, so the
    // height decides: 0.8 x 200 / 100 = 1.6.
    _scale = 0.8f * (byWidth ? _area.width / w : _area.height / h);
    const auto& b = _reader->getTracingMinMax();
    // Minus the middle of the bounds, x in the first pair and y in the second, so that the
    // tracing's middle lands on _centre.
    _offset = engine::Vec2(-(b[0] + b[1]) / 2, -(b[2] + b[3]) / 2);
    _reader->origin = _offset;
    _centre = engine::Vec2(_area.width / 2, _area.height / 2);
    // Must be set before the two calls below, which draw nothing without it.
    _drawable = true;
    tracePath(_reader->modelStrokes, true, false);
    tracePath(_reader->childStrokes, false, false);
}

// Shifts, scales, flips y and then centres. With offset (-50, -50), scale 1.6 and centre (200,
// 100), the stored point (50, 0) goes to (200, 180).
engine::Vec2 ActivityPathNode::placeOf(const engine::Vec2& stored) const {
    return engine::Vec2((stored.x + _offset.x) * _scale + _centre.x, -(stored.y + _offset.y) * _scale + _centre.y);
}

bool ActivityPathNode::tracePath(const TracingStrokes& strokes, bool isModel, bool replay) {
    // Answering true for an undrawable tracing lets a replay stop at its first tick.
    if (!_drawable) return true;
    size_t colour = 0;
    int drawnBefore = 0;
    for (const TracingStroke& stroke : strokes) {
        if (stroke.empty()) continue;
        // Empty strokes are skipped before this, so they use up no colour.
        const engine::Color4F c = isModel ? engine::Color4F(1, 1, 1, 1) : childColour(colour++);
        for (size_t j = 0; j < stroke.size(); ++j) {
            // The progress is a point index counted across the strokes, and the point at that
            // index is still drawn. With strokes of 5 and 4 points and progress 6, the first
            // stroke is complete and the second stops after its point 1.
            if (replay && static_cast<float>(drawnBefore + static_cast<int>(j)) > _replayProgress) return false;
            if (j == 0) {
                _drawNode->drawDot(placeOf(stroke[0]), kDotRadius, c);
            } else if (stroke.size() >= 3) {
                _drawNode->drawSegment(placeOf(stroke[j - 1]), placeOf(stroke[j]), kDotRadius, c);
            }
        }
        drawnBefore += static_cast<int>(stroke.size());
    }
    return true;
}

// The stored speed works like a delay: a smaller value gives a faster replay. 0.001 gives about 12
// points a tick, 0.003 about 6, and 0.005 gives 0, which is raised to 1.
float ActivityPathNode::replayGrowthForSpeed(float speed) {
    const float s = std::clamp(speed, kMinSpeed, kMaxSpeed);
    return std::max(1.0f, (kMaxSpeed - s) * 10.0f / kMaxSpeed * 1.5f);
}

void ActivityPathNode::replayHit() {
    // Read once per hit, so a change of the setting takes effect at the next replay, not in a
    // running one.
    _replayGrowth = replayGrowthForSpeed(TracingModel::shared()->getFloatInternalTracingSetting("ProfileRedrawSpeed"));
    if (_drawNode) _drawNode->clear();
    _replayProgress = 0;
    schedule([this](float dt) { drawShape(dt); }, 1.0f / 60.0f, kReplayKey);
}

bool ActivityPathNode::isReplaying() const { return isScheduled(kReplayKey); }

// Each tick starts from an empty node and draws the model and the child's points so far. With 30
// child points and a growth of 12, the ticks show 1, 13, 25 and then 30 points, and the fourth one
// ends the replay.
void ActivityPathNode::drawShape(float) {
    newDrawNode();
    tracePath(_reader->modelStrokes, true, false);
    if (tracePath(_reader->childStrokes, false, true)) {
        unschedule(kReplayKey);
        return;
    }
    _replayProgress += _replayGrowth;
}

void ActivityPathNode::addDumpFields(engine::ValueMap& fields) const {
    fields["replaying"] = engine::Value(isReplaying());
    fields["replayProgress"] = engine::Value(_replayProgress);
}
