#pragma once

#include <vector>

#include "letters/SvgImage.h"
#include "letters/SvgTransform.h"

// Collects the subpaths of one element in its own coordinates, every segment
// as a cubic, and hands them over transformed into image pixels.
class SvgPathBuilder {
public:
    void moveTo(float x, float y);
    void lineTo(float x, float y);
    void cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    void quadTo(float cx, float cy, float x, float y);
    // An elliptical arc as the path command "A" gives it, in up to four cubics.
    void arcTo(float rx, float ry, float rotationDegrees, bool largeArc, bool sweep, float x, float y);
    // Closes the current subpath with a line back to its first point when needed.
    void close();

    float currentX() const { return _x; }
    float currentY() const { return _y; }

    // The finished subpaths (those with at least one segment), transformed, with their bounds.
    std::vector<SvgPath> takePaths(const SvgTransform& transform);

private:
    void beginIfNeeded();
    void endSubpath(bool closed);

    struct Subpath {
        std::vector<float> pts;
        bool closed;
    };
    std::vector<float> _pts;
    std::vector<Subpath> _done;
    float _x = 0, _y = 0;            // current point
    float _startX = 0, _startY = 0;  // first point of the current subpath
};

// Tight bounds of a path's cubic segments.
void svgComputePathBounds(SvgPath& path);
