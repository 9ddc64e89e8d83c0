// The stroke's part of one accepted touch move: the on-path test, the
// progress to the finger and the completion test, on a 200-point stroke
// followed from start to end again and again.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "model/TracingModel.h"
#include "tracing/StrokeRules.h"
#include "tracing/TracingPath.h"

namespace {

// A stroke whose user-tracing points are given: a gentle wave, 10 units apart.
class BenchStroke : public TracingPath {
public:
    static BenchStroke* make(int n) {
        BenchStroke* stroke = new BenchStroke();
        stroke->initWithSVGCurves({}, {});
        for (int i = 0; i < n; ++i) {
            const float x = 100 + 4.0f * static_cast<float>(i);
            stroke->_userTracingPoints.emplace_back(x, 300 + 40 * std::sin(x / 80));
        }
        stroke->_userTracingPointsCount = n;
        return stroke;
    }
};

// One finger position per frame, each a little past the next point.
std::vector<engine::Vec2> fingerPath(const TracingPath& stroke) {
    std::vector<engine::Vec2> fingers;
    for (const engine::Vec2& point : stroke.userTracingPoints()) fingers.push_back(point + engine::Vec2(1, 2));
    return fingers;
}

template <typename Rules>
void followStroke(benchmark::State& state, Rules rulesOf) {
    TracingModel::shared()->setLayerTracingType(0);  // no ink node: the ink is measured with the layer
    BenchStroke* stroke = BenchStroke::make(200);
    const std::vector<engine::Vec2> fingers = fingerPath(*stroke);
    size_t next = 0;
    for (auto _ : state) {
        const StrokeRules rules = rulesOf();
        const engine::Vec2& finger = fingers[next];
        benchmark::DoNotOptimize(stroke->isOnPath(finger, rules));
        benchmark::DoNotOptimize(stroke->drawToAndUseCurvePoint(finger, false, false, false, rules));
        if (stroke->isTracingComplete(rules) || ++next == fingers.size()) {
            stroke->resetTracing(0, false);
            next = 0;
        }
    }
    stroke->release();
}

void BM_AcceptedMoveGivenRules(benchmark::State& state) {
    StrokeRules fixed;
    followStroke(state, [&] { return fixed; });
}
BENCHMARK(BM_AcceptedMoveGivenRules);

// As the touch flow runs it: the rules read from the live settings at every move.
void BM_AcceptedMoveLiveRules(benchmark::State& state) {
    followStroke(state, [] { return StrokeRules::live(); });
}
BENCHMARK(BM_AcceptedMoveLiveRules);

}  // namespace
