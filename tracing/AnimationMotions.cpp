/*
 * Looks up the motion settings of a sprite animation id and copies them into a sprite
 * configuration. The settings live in a static table whose rows may each serve several ids, and an
 * index from id to row is built from it on first use. Both are constant afterwards, so lookups
 * share the same data and the configuration receives plain copies.
 */
#include "tracing/AnimationMotions.h"

#include <map>
#include <vector>

#include "tracing/TracingSpriteConfig.h"

namespace {

// The fields of a sprite configuration's motion, in its order, with its defaults.
struct Motion {
    // These defaults fill whatever a table row leaves out, so changing one alters every row that
    // does not name that field.
    float scale = 1;
    float scaleVar = 0;
    bool allowRotation = false;
    int spinMode = 0;
    float scalePulse = 0;
    float frameDelay = 0.1f;
    bool playBackwardsToo = true;
    float rotationVar = 0;
    float spinAngle = 0;
    bool spinStartAtZero = false;
    bool keepRotation = false;
};

// One motion and all the ids that use it; ids 70 and 80, for example, share a row.
struct MotionRow {
    std::vector<int> ids;
    Motion motion;
};

// Rows name only the fields that differ from the defaults, and C++ requires the names to follow
// the order of declaration in Motion. The row for id 10 sets allowRotation and rotationVar, so its
// scale stays 1 and its frameDelay 0.1.
const std::vector<MotionRow>& motionRows() {
    static const std::vector<MotionRow> rows = {
        {{10}, {.allowRotation = true, .rotationVar = 0.1f}},
        {{20},
         {.scaleVar = 0.05f, .allowRotation = true, .spinMode = 3, .scalePulse = 0.1f, .frameDelay = 0.06f,
          .rotationVar = 0.1f}},
        {{30}, {.spinMode = 3, .scalePulse = 0.1f, .frameDelay = 0.06f}},
        {{40}, {.allowRotation = true, .frameDelay = 0.2f, .rotationVar = 0.1f}},
        {{50}, {.scale = 0.7f, .spinMode = 3, .scalePulse = 0.3f, .frameDelay = 0.3f}},
        {{60}, {.scale = 0.95f, .scalePulse = 0.05f}},
        {{70, 80}, {.frameDelay = 0.2f, .rotationVar = 180}},
        {{90}, {.spinMode = 3, .frameDelay = 0.06f}},
        {{100}, {.spinMode = 4, .spinAngle = 30}},
        {{110, 430}, {.spinMode = 4, .spinAngle = 40}},
        {{120}, {.spinMode = 3}},
        {{130}, {.frameDelay = 0.4f}},
        {{140}, {.spinMode = 1, .scalePulse = 0.1f, .frameDelay = 0.2f}},
        {{150}, {.spinMode = 4, .spinAngle = 90}},
        {{160}, {.spinMode = 4, .spinAngle = 15}},
        {{170, 180}, {.spinAngle = 20}},
        {{190}, {.scale = 0.9f, .spinMode = 3, .scalePulse = 0.2f, .frameDelay = 0.3f}},
        {{200, 210, 220, 250, 280, 290, 310, 320, 340, 360, 380, 390, 395, 440, 450, 480,
          550, 560, 570, 630, 640, 660, 670, 690, 710, 1000, 1010, 1020, 1030, 1040, 1050},
         {.spinMode = 4, .spinAngle = 10}},
        {{230}, {.spinMode = 1, .scalePulse = 0.1f, .frameDelay = 0.2f, .playBackwardsToo = false, .spinAngle = 10}},
        {{240}, {.spinMode = 1, .frameDelay = 0.15f, .rotationVar = 10, .spinAngle = 10}},
        {{260}, {.frameDelay = 0.2f, .playBackwardsToo = false, .spinAngle = 10}},
        {{270}, {.spinMode = 4, .spinAngle = -40, .spinStartAtZero = true}},
        {{300}, {.spinMode = 3, .scalePulse = 0.2f, .spinAngle = 10}},
        {{330}, {.spinMode = 4, .scalePulse = 0.1f, .frameDelay = 0.2f, .spinAngle = 4}},
        {{350}, {.spinMode = 4, .scalePulse = 0.2f, .spinAngle = 10}},
        {{370}, {.scale = 0.8f, .spinMode = 3, .scalePulse = 0.2f, .frameDelay = 0.2f, .spinAngle = 10}},
        {{400}, {.spinMode = 4, .spinAngle = 20}},
        {{410}, {.spinMode = 1, .spinAngle = 10}},
        {{420}, {.scale = 0.8f, .scalePulse = 0.25f, .spinAngle = 10}},
        {{460, 490, 580}, {.frameDelay = 0.2f, .spinAngle = 10}},
        {{470}, {.scale = 0.9f, .spinMode = 4, .scalePulse = 0.1f, .spinAngle = 45}},
        {{500}, {.scale = 0.8f, .spinMode = 4, .scalePulse = 0.2f, .spinAngle = 10}},
        {{510}, {.spinMode = 1, .frameDelay = 0.15f, .rotationVar = 5, .spinAngle = 10}},
        {{520}, {.frameDelay = 0.2f, .rotationVar = 0.1f, .spinAngle = 10}},
        {{530}, {.scale = 0.9f, .spinMode = 4, .scalePulse = 0.1f, .spinAngle = 90}},
        {{540}, {.spinMode = 4, .spinAngle = 10, .keepRotation = true}},
        {{590, 650}, {.spinMode = 4, .playBackwardsToo = false, .spinAngle = 10}},
        {{600}, {}},
        {{610, 720, 730, 740, 750, 760, 770}, {.frameDelay = 0.2f, .rotationVar = 0.8f, .spinAngle = 10}},
        {{620, 700}, {.scale = 0.9f, .scalePulse = 0.1f, .spinAngle = 10}},
        {{680}, {.allowRotation = true, .frameDelay = 0.2f, .rotationVar = 0.2f, .spinAngle = 10}},
    };
    return rows;
}

// Stores pointers into the rows instead of copies. They stay valid because the rows are a static
// vector that is never changed after it is built, and calling motionRows() here makes sure it
// exists first.
const std::map<int, const Motion*>& motionsById() {
    static const std::map<int, const Motion*> byId = [] {
        std::map<int, const Motion*> map;
        for (const MotionRow& row : motionRows()) {
            // emplace keeps an existing entry, so if an id were listed in two rows, the earlier
            // row would win.
            for (int id : row.ids) map.emplace(id, &row.motion);
        }
        return map;
    }();
    return byId;
}

}  // namespace

void applyAnimationMotion(int animId, TracingSpriteConfig& config) {
    const auto it = motionsById().find(animId);
    // An id without a row leaves the configuration untouched. Id 600 is different: its row is
    // empty, so the defaults of Motion are written over whatever the configuration held.
    if (it == motionsById().end()) return;
    const Motion& motion = *it->second;
    // Every field of Motion is copied, including those a row left at their default. A field added
    // to Motion needs a line here too, or its table values would have no effect.
    config._scale = motion.scale;
    config._scaleVar = motion.scaleVar;
    config._allowRotation = motion.allowRotation;
    config._spinMode = motion.spinMode;
    config._scalePulse = motion.scalePulse;
    config._frameDelay = motion.frameDelay;
    config._playBackwardsToo = motion.playBackwardsToo;
    config._rotationVar = motion.rotationVar;
    config._spinAngle = motion.spinAngle;
    config._spinStartAtZero = motion.spinStartAtZero;
    config._keepRotation = motion.keepRotation;
}
