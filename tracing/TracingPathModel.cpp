// What one stroke draws of its model: at once into the layer's model node, animated
// with the demonstrating hand, as still or crawling dots, or as a sliding hint.
#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "letters/CVScalePos.h"
#include "model/TracingModel.h"
#include "platform/CVDrawNode.h"
#include "platform/CVDrawTextureNode.h"
#include "tracing/TraceModelActions.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingPath.h"

namespace {

const engine::Color3B kDotColor(201, 42, 72);
constexpr int kHandZ = 2010;

// Works for any canvas that has drawDot and drawSegment. A single point becomes a dot, and an
// empty list draws nothing because the loop starts at the second point.
template <class Canvas>
void drawPolyline(Canvas* canvas, const std::vector<engine::Vec2>& points, float dx, float dy) {
    const float width = TracingModel::shared()->getLineSize();
    const engine::Vec2 offset(dx, dy);
    if (points.size() == 1) {
        canvas->drawDot(points.front() + offset, width, engine::Color4F::WHITE);
        return;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 from = points[i - 1] + offset;
        const engine::Vec2 to = points[i] + offset;
        // Only the start of the pair is tested, and before the offset is added, so dx cannot
        // change which pairs are skipped.
        if (points[i - 1].x <= -100.0f) continue;
        // Two points this close give a segment hardly any direction, so a dot of the same width
        // takes its place.
        if (from.distance(to) < 0.05f) {
            canvas->drawDot(to, width, engine::Color4F::WHITE);
        } else {
            canvas->drawSegment(from, to, width, engine::Color4F::WHITE);
        }
    }
}

// Hands back the same action, so that a tag can be set inside an argument list. The action must
// not be null.
engine::FiniteTimeAction* tagged(engine::FiniteTimeAction* action, int tag) {
    action->setTag(tag);
    return action;
}

// The progress fraction of a stroke (0 without progress or points).
float progressFraction(const TracingPath& path, bool fromStart) {
    const size_t n = path.userTracingPoints().size();
    // With a single point the division by n - 1 below would be a division by zero.
    if (n < 2) return 0.0f;
    // A negative index counts as 0 and one past the end as the last point. Index 5 of 11 points
    // gives 5 / 10 = 0.5.
    const int index = fromStart ? 0 : std::clamp(path.getCurrentIndex(), 0, static_cast<int>(n) - 1);
    return std::min(1.0f, static_cast<float>(index) / static_cast<float>(n - 1));
}

// The first cache point, then every one at least the spacing from the last dot.
std::vector<engine::Vec2> dotPositions(const std::vector<engine::Vec2>& cache, float spacing) {
    std::vector<engine::Vec2> dots;
    if (cache.empty()) return dots;
    dots.push_back(cache.front());
    // The distance is taken straight from the last dot kept, not along the stroke. With spacing
    // 10, points at x 0, 4, 8, 12, 16 and 24 leave dots at 0, 12 and 24. The spacing must be above
    // zero, or the first point is added twice.
    for (const engine::Vec2& p : cache) {
        if (p.distance(dots.back()) >= spacing) dots.push_back(p);
    }
    return dots;
}

}  // namespace

void TracingPath::drawModelNotAnimated(int zOrder) {
    if (CVDrawTextureNode* node = TracingModel::shared()->getDrawModelLineNode(zOrder)) {
        drawOfflineModelInTexture(node, false, 0.0f, 0.0f);
    }
}

void TracingPath::drawOfflineModelInTexture(CVDrawTextureNode* node, bool useCache,
                                                   float dx, float dy) {
    if (!node) return;
    drawPolyline(node, useCache ? getCachePoints() : getPointsForModelTracing(), dx, dy);
}

// Starts two actions of equal duration, one for the line and one for the hand, both from the same
// fraction of the stroke. The unnamed parameters are ignored, and `lines` only decides whether the
// line node is checked first.
void TracingPath::drawModel(bool lines, const std::string&, float duration, int,
                                   bool fromProgress) {
    TracingModel* model = TracingModel::shared();
    const std::vector<engine::Vec2> points = getPointsForModelTracing();
    // The points must still match the count taken at the last sampling; otherwise neither line nor
    // hand is started.
    if (points.empty() || getPointsCountOfLastSampling() != static_cast<int>(points.size())) {
        engine::log("  _points are empty -> abort ");
        return;
    }
    if (lines) {
        CVDrawTextureNode* node = model->getDrawModelLineNode(1000);
        if (!node || node->getContentSize().height == 0.0f) return;
    }
    const float f = fromProgress ? progressFraction(*this, false) : 0.0f;
    // The cast rounds down: 0.5 of 8 points gives 3.5, so the line begins at index 3. The fraction
    // is at most 1, so at least the last point remains.
    const size_t first = static_cast<size_t>(f * static_cast<float>(points.size() - 1));
    const std::vector<engine::Vec2> line(points.begin() + static_cast<std::ptrdiff_t>(first), points.end());
    const bool tick = model->soundWhenTracingModel && !model->getHasAudioDescription();
    // The model is asked about the end of the stroke only when ticking is on, since && stops
    // early.
    const bool endOfStroke = tick && model->doEndPathMultimediaWhenDrawingModel();
    if (!line.empty()) {
        if (TraceModelAction* action = TraceModelAction::create(duration, line, tick, endOfStroke, false)) {
            model->traRunAction(tagged(action, TracingLayer::kActionDemo));
        }
    }
    engine::Sprite* hand = model->getTracingHand();
    if (!hand) return;
    hand->setVisible(true);
    // The same delta goes to the moving action below, so the hand keeps one offset while it stands
    // and while it moves.
    hand->setPosition(points.front() + TracingLayer::getHandHotPointDelta());
    model->traReorderChild(hand, kHandZ);
    // The cache may hold another number of points than the line, so the start is worked out again
    // from the fraction, not taken from `first`. Half of 101 cache points starts at index 50.
    const std::vector<engine::Vec2>& track = model->isFormMenu() ? points : getCachePoints();
    // An empty track has to leave here, because size() - 1 would wrap round to a huge number.
    if (track.empty() || track.size() > 1000000) return;
    const size_t start = static_cast<size_t>(f * static_cast<float>(track.size() - 1));
    const std::vector<engine::Vec2> handPath(track.begin() + static_cast<std::ptrdiff_t>(start), track.end());
    if (auto* move = MovingSpriteAction::create(duration, hand, handPath, TracingLayer::getHandHotPointDelta())) {
        model->traRunAction(tagged(move, TracingLayer::kActionDemo));
    }
}

// Grows the hand, moves it and shrinks it again, one after the other. The whole takes moveDuration
// plus twice scaleDuration: 1 and 0.2 seconds make 1.4.
void TracingPath::moveDrawingHand(const engine::Vec2& from, const engine::Vec2& to, float moveDuration,
                                         float scaleDuration) {
    TracingModel* model = TracingModel::shared();
    engine::Sprite* hand = model->getTracingHand();
    if (!hand) return;
    const engine::Vec2 hot = TracingLayer::getHandHotPointDelta();
    hand->setVisible(true);
    hand->setPosition(from + hot);
    model->traReorderChild(hand, kHandZ);
    hand->runAction(engine::Sequence::create(
        engine::ScaleTo::create(scaleDuration, 1.5f),
        tagged(engine::MoveTo::create(moveDuration, to + hot), TracingLayer::kActionDemo),
        engine::ScaleTo::create(scaleDuration, 1.0f)));
}

void TracingPath::drawDotModelWithDuration(float duration) {
    // A cache rebuilt since it was counted is not drawn.
    if (_cachePoints.empty() || static_cast<int32_t>(_cachePoints.size()) != _cachePointsCount) return;
    TracingModel* model = TracingModel::shared();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheet must have been loaded beforehand; nothing is loaded here, and without it no dots
    // are drawn.
    if (!frames->isSpriteFramesWithFileLoaded("TP-white_circle.plist")) return;
    const std::string frame = model->getSpriteNameForDotModel();
    // Never added to the scene: it shows that the frame exists and gives the width for the
    // spacing.
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Node* parent = model->getNodeForDot();
    if (!probe || !parent) return;
    const float s = CVScalePos::shared()->curveScale;
    // Both formulas meet at s = 0.5, where 1.4 * 0.5 + 0.3 = 1, so there is no jump. At s = 0.25,
    // g is 0.65 but the dot scale stops at 0.7: very small curves bring the dots closer together
    // without shrinking them further. A frame 10 wide is then spaced 3 * 0.65 * 10 = 19.5.
    const float g = s < 0.5f ? 1.4f * s + 0.3f : 1.0f;
    const float dotScale = s < 0.5f ? std::max(g, 0.7f) : 1.0f;
    const std::vector<engine::Vec2> dots =
        dotPositions(getCachePoints(), 3.0f * g * probe->getContentSize().width);
    // With a duration the action receives the finished positions and places the dots over time;
    // the code below sets them all at once.
    if (duration > 0.0f) {
        if (auto* action = TraceDotModelAction::create(duration, dots, frame, kDotColor, dotScale, parent, 1500, TracingLayer::kTagDot)) {
            model->traRunAction(tagged(action, TracingLayer::kActionDemo));
        }
        return;
    }
    // The lookup answers one child at a time, so it repeats until none is left. This must come
    // before the new dots are added, as they carry the same tag and would be removed too.
    while (engine::Node* old = parent->getChildByTag(TracingLayer::kTagDot)) {
        old->stopAllActionsByTag(TracingLayer::kActionDotMotion);
        parent->removeChild(old);
    }
    const bool crawl = model->animateDotModel;
    for (size_t i = 0; i < dots.size(); ++i) {
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(frame);
        if (!dot) continue;
        dot->setColor(kDotColor);
        dot->setTag(TracingLayer::kTagDot);
        dot->setScale(dotScale);
        dot->setPosition(dots[i]);
        parent->addChild(dot, 1500);
        // Each dot glides to its neighbour's place and jumps back to its own. As all do so in
        // step, the row seems to flow along the stroke. The last dot has no neighbour and stays
        // still.
        if (crawl && i + 1 < dots.size()) {
            auto* motion = engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveTo::create(1.3f, dots[i + 1]), engine::Place::create(dots[i])));
            motion->setTag(TracingLayer::kActionDotMotion);
            dot->runAction(motion);
        }
    }
}

void TracingPath::showSpriteNameOnUserPath(const std::string& picture,
                                                  const engine::Vec2& offset, float count, float duration, int tag) {
    showSpriteOnUserPath(engine::Sprite::create(picture), offset, count, duration, tag, false, kHandZ);
}

// Slides the sprite twice over a stretch of the cache points, then removes it. The stretch starts
// at the progress, or at the stroke's start with `fromStart`.
void TracingPath::showSpriteOnUserPath(engine::Sprite* sprite, const engine::Vec2& offset,
                                              float count, float duration, int tag, bool fromStart, int zOrder) {
    if (!sprite || getPointsForUserTracing().empty()) return;
    const std::vector<engine::Vec2>& cache = getCachePoints();
    if (cache.empty()) return;
    const int total = static_cast<int>(cache.size());
    const int e = static_cast<int>(progressFraction(*this, fromStart) * static_cast<float>(total - 1));
    // Cuts the stretch off at the end of the cache. With 100 points and half the progress, e is
    // 49: a count of 30 takes indexes 49 to 78, a count of 60 is cut to 50 and stops at index 98.
    // At the last point k is 0 and nothing is shown.
    const int k = e + static_cast<int>(count) < total ? static_cast<int>(count) : total - 1 - e;
    if (k <= 0) return;
    const std::vector<engine::Vec2> track(cache.begin() + e, cache.begin() + e + k);
    sprite->setPosition(track.front() + offset);
    sprite->setTag(tag);
    TracingModel::shared()->traAddChild(sprite, zOrder);
    // The sequence plays the slide twice, and each pass needs an action object of its own. With
    // the two pauses, a duration of 1 second keeps the sprite for 2.6 seconds.
    auto* first = MovingSpriteAction::create(duration, sprite, track, offset);
    auto* second = MovingSpriteAction::create(duration, sprite, track, offset);
    if (!first || !second) return;
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), first, engine::DelayTime::create(0.3f),
                                               second, engine::RemoveSelf::create()));
}

void TracingPath::drawModel(bool lines, const std::string& name, float duration) {
    drawModel(lines, name, duration, 0, false);
}

void TracingPath::drawModelWithLines(float duration) { drawModel(true, "", duration, 0, false); }

// Passes false for `lines`, so no line node is required here.
void TracingPath::drawModelWithSpriteNamed(const std::string& name, float duration) {
    drawModel(false, name, duration, 0, false);
}
