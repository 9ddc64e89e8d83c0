#pragma once

class TracingSpriteConfig;

// The motion of every sprite animation id (spin, swing, pulse, frame rate),
// written into a new sprite configuration; ids outside the table keep the
// configuration's defaults.
void applyAnimationMotion(int animId, TracingSpriteConfig& config);
