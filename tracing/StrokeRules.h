#pragma once

#include <cstdint>
#include <functional>

// The live rules by which a stroke judges the child's finger: the hit radius,
// the stops mode, the completion margin and the jump rule of print shapes.
// The stroke's hit tests read them at every use (StrokeRules::live); tests
// and benches hand them in directly.
struct StrokeRules {
    // Live difficulty distance ("60 easy, 45 medium, 25 hard").
    float maxDistance = 45;
    // The tracing layer's hit-radius factor.
    float factor = 1;
    // "Allow Stops Between Points": 0 a lift restarts the stroke, 1 the child may continue.
    int32_t stopsMode = 0;
    // Completion needs the progress within this many points of the end (strokes above 3 points).
    int32_t minPointsFromEnd = 2;
    // A print style on the shapes menu: the jump limit is 10 points.
    bool shapesJumpRule = false;
    // "Draw only on Model": the ink is laid on the model points.
    bool useCurvePoints = false;

    // Every test against the radius is strict (distance < radius).
    float radius() const { return maxDistance * factor; }
    // How near its end the finger must come for a stroke to be complete: the
    // tolerance along the stroke, as a finger beside the line ends beside its end.
    float endTolerance() const { return 0.5f * radius(); }
    // The start test alone truncates the distance setting to a whole number.
    float startRadius() const { return static_cast<float>(static_cast<int32_t>(maxDistance)) * factor; }

    // The rules of the current settings, with the factor of the registered source.
    static StrokeRules live();

    // The tracing layer registers its hit-radius factor (a virtual of the
    // layer: the word layer has its own rule); without a source the base rule
    // at the live size applies. An empty function restores that default.
    static void setFactorSource(std::function<float()> source);
    // The base rule: 1 when the size is at least 0.5, else (size + 0.5) x 0.5.
    static float baseFactorForMaxDistance(float size);
    // Distance beyond which two strokes count as not joined: 20 when the curve
    // scale is below 0.5, else 40.
    static float maxDistanceForNotConnectedPath();
};
