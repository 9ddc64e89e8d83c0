#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/platform/Data.h"
#include "letters/CVSvgCurve.h"

struct SvgImage;

// One parsed letter or word model on the 400 x 400 canvas (x to the right,
// y downwards): its strokes as cubic segments, bounds and sampled points.
class CVSvg : public engine::Ref {
public:
    static CVSvg* create();
    virtual bool init() { return true; }

    // Segments, bounds, drawRect and samples from a parsed image; shapes that
    // are not visible are left out. margin is the margin of drawRect.
    void loadFromImage(const SvgImage& image, float margin);
    // Rebuilds cachedPoints and the sampled bounds from paths.
    void buildCachePoints();

    // x of the end of the last segment of path i; 0 outside the list.
    float lastXatPathIndex(int i) const;
    // The running largest x of path i; 0 outside the list.
    float maxXatPathIndex(int i) const;

    // Samples per segment, and the parameter of sample i: floor(100 i / 49) / 100.
    static constexpr int kSamplesPerSegment = 50;
    static float sampleParameter(int i) { return static_cast<float>((100 * i) / 49) / 100.0f; }

    std::string name;
    engine::Data data;
    engine::Rect drawRect;
    std::vector<std::vector<CVSvgCurve>> paths;
    std::vector<float> pathMaxX;
    std::vector<std::vector<engine::Vec2>> cachedPoints;
    float sampledMinX = 100000;
    float sampledMinY = 100000;
    float sampledMaxX = -100000;
    float sampledMaxY = -100000;
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    engine::Size canvasSize;
    engine::Size boundsSize;
    float firstStartX = 0;
    float lastEndX = 0;

private:
    void readBounds(const SvgImage& image);
    void readSegments(const SvgImage& image);
};
