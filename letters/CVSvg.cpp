/*
 * Turns a parsed image into stroke data: the bounds of the visible shapes, cubic segments grouped
 * by subpath, and points sampled along the segments. The order of a load matters: the sizes and
 * drawRect need the bounds, while the samples and the first and last x need the segments. After a
 * load, entry i of paths, pathMaxX and cachedPoints belongs to the same subpath.
 */
#include "letters/CVSvg.h"

#include <algorithm>

#include "letters/SvgImage.h"

CVSvg* CVSvg::create() {
    return engine::createWith<CVSvg>([](CVSvg* svg) { return svg->init(); });
}

void CVSvg::loadFromImage(const SvgImage& image, float margin) {
    readBounds(image);
    canvasSize = engine::Size(image.width, image.height);
    boundsSize = engine::Size(maxX - minX, maxY - minY);
    readSegments(image);
    // front() and back() of the inner list need no test, because readSegments stores no subpath
    // without a segment.
    firstStartX = paths.empty() ? 0 : paths.front().front().start.x;
    lastEndX = paths.empty() ? 0 : paths.back().back().end.x;
    // The origin is an offset that moves minX to margin, not a corner of the bounds: x from 100 to
    // 300 with margin 20 gives origin -80 and width 240.
    drawRect = engine::Rect(margin - minX, margin - minY, maxX - minX + 2 * margin, maxY - minY + 2 * margin);
    buildCachePoints();
}

// The union of the shapes' bounds; all 0 without a shape.
void CVSvg::readBounds(const SvgImage& image) {
    bool first = true;
    for (const SvgShape& shape : image.shapes) {
        if (!shape.visible) continue;
        if (first) {
            // The first visible shape overwrites the values of an earlier load; merging with a
            // starting 0 would pull the minimum down to 0.
            minX = shape.bounds[0], minY = shape.bounds[1], maxX = shape.bounds[2], maxY = shape.bounds[3];
            first = false;
            continue;
        }
        minX = std::min(minX, shape.bounds[0]);
        minY = std::min(minY, shape.bounds[1]);
        maxX = std::max(maxX, shape.bounds[2]);
        maxY = std::max(maxY, shape.bounds[3]);
    }
    if (first) minX = minY = maxX = maxY = 0;
}

// One entry of paths per subpath with a segment that goes somewhere. The
// running largest x is kept per shape, so a later subpath of a shape also
// covers the earlier ones.
void CVSvg::readSegments(const SvgImage& image) {
    paths.clear();
    pathMaxX.clear();
    for (const SvgShape& shape : image.shapes) {
        if (!shape.visible) continue;
        float runningMax = -10000;
        for (const SvgPath& path : shape.paths) {
            if (path.npts() < 2) continue;
            std::vector<CVSvgCurve> curves;
            const std::vector<float>& p = path.pts;
            // Neighbouring segments share a point, so k advances by 3 while 4 points are read: 7
            // points give segments at k = 0 and 3. Points left over at the end are ignored.
            for (int k = 0; k + 3 < path.npts(); k += 3) {
                size_t i = static_cast<size_t>(k) * 2;
                CVSvgCurve curve({p[i], p[i + 1]}, {p[i + 6], p[i + 7]}, {p[i + 2], p[i + 3]}, {p[i + 4], p[i + 5]});
                if (curve.start == curve.end) continue;  // a segment that ends where it starts is dropped
                // Control points count too, so the value is an upper limit that the curve itself
                // may not reach.
                runningMax = std::max({runningMax, curve.end.x, curve.start.x, curve.control1.x, curve.control2.x});
                curves.push_back(curve);
            }
            if (curves.empty()) continue;
            paths.push_back(std::move(curves));
            pathMaxX.push_back(runningMax);
        }
    }
}

void CVSvg::buildCachePoints() {
    cachedPoints.clear();
    // Without any path these inverted limits remain, with the minimum above the maximum.
    sampledMinX = sampledMinY = 100000;
    sampledMaxX = sampledMaxY = -100000;
    cachedPoints.reserve(paths.size());
    for (const std::vector<CVSvgCurve>& curves : paths) {
        std::vector<engine::Vec2> points;
        points.reserve(curves.size() * kSamplesPerSegment);
        for (const CVSvgCurve& curve : curves) {
            for (int i = 0; i < kSamplesPerSegment; ++i) {
                // Sample 0 has parameter 0 and sample 49 has parameter 1, so both ends are
                // included and a joint between two segments appears twice.
                engine::Vec2 p = curve.pointAt(sampleParameter(i));
                sampledMinX = std::min(sampledMinX, p.x);
                sampledMinY = std::min(sampledMinY, p.y);
                sampledMaxX = std::max(sampledMaxX, p.x);
                sampledMaxY = std::max(sampledMaxY, p.y);
                points.push_back(p);
            }
        }
        cachedPoints.push_back(std::move(points));
    }
}

float CVSvg::lastXatPathIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(paths.size())) return 0;
    return paths[static_cast<size_t>(i)].back().end.x;
}

float CVSvg::maxXatPathIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(pathMaxX.size())) return 0;
    return pathMaxX[static_cast<size_t>(i)];
}
