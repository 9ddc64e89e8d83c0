#pragma once

// Shared set-up of the stroke tests: the screen and style fixture of the
// layout tests, the tracing layer running in a scene (ink nodes are its
// children and their actions run on the virtual clock), and strokes whose
// user-tracing points are given directly.
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/letters/LayoutTestSupport.h"
#include "letters/FontHelp.h"
#include "tracing/LetterPlacement.h"
#include "tracing/StrokeRules.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingPath.h"
#include "tracing/WordTracingLayer.h"

// A stroke with its user-tracing points set by the test.
class GivenStroke : public TracingPath {
public:
    static GivenStroke* withPoints(const std::vector<engine::Vec2>& points) {
        GivenStroke* stroke = engine::createWith<GivenStroke>([](GivenStroke* s) { return s->initWithSVGCurves({}, {}); });
        stroke->_userTracingPoints = points;
        stroke->_userTracingPointsCount = static_cast<int32_t>(points.size());
        return stroke;
    }
    // n points along y = 300 from x = 100, `spacing` apart.
    static GivenStroke* line(int n, float spacing = 10) {
        std::vector<engine::Vec2> points;
        for (int i = 0; i < n; ++i) points.emplace_back(100 + spacing * static_cast<float>(i), 300);
        return withPoints(points);
    }
    void setIndex(int32_t index) { _currentIndex = index; }
    void breakGuard() { _userTracingPointsCount += 1; }
    engine::Vec2 at(int i) const { return _userTracingPoints[static_cast<size_t>(i)]; }
};

// The letter placed and sampled as the layer does it at a reset.
inline TracingObject* placedLetter(const std::string& letter) {
    TracingObject* object = TracingObject::create();
    object->startWithSVGFile(FontHelp::svgForLetter(letter, PX_SvgType_Letter));
    LetterPlacement::placeLetter(object, letter);
    object->resetCache();
    object->initPoints();
    object->initPointsForUserTracing();
    return object;
}

class StrokeFixture : public ScreenLayoutTest {
protected:
    void SetUp() override {
        ScreenLayoutTest::SetUp();
        layer = model->getUniqueTracingLayer();
        scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->step(0);
        model->setLayerTracingType(3);  // pen ink: one node per drawn point
        rules.maxDistance = 45;
        rules.factor = 1;
    }
    void TearDown() override {
        StrokeRules::setFactorSource({});
        ScreenLayoutTest::TearDown();
    }
    void advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine::Director::getInstance()->step(1.0 / 60);
    }
    int layerChildrenTagged(int tag) const {
        int n = 0;
        for (engine::Node* child : layer->getChildren()) n += child->getTag() == tag ? 1 : 0;
        return n;
    }

    engine::Node* layer = nullptr;
    engine::Scene* scene = nullptr;
    StrokeRules rules;
};
