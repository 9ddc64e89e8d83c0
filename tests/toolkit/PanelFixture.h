#pragma once

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/scene/Scene.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVParentNode.h"
#include "toolkit/CVViewNode.h"

// A running scene with every skin picture of the toolkit (plain squares in
// the fresh resource root), for panels, tables and widgets.
class PanelTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        const std::vector<std::pair<std::string, int>> pictures{
            {"cv-vuikit-square9-over.png", 30}, {"cv-vuikit-border9.png", 30},   {"cv-vuikit-rounded9top.png", 30},
            {"cv-vuikit-rounded9bot.png", 30},  {"cv-vuikit-rounded18.png", 56}, {"cv-table-close.png", 44},
            {"cv-table-close-circle.png", 64},  {"cv-table-header-back.png", 44}, {"cv-table-header-back-over.png", 44},
            {"cv-child-select-check.png", 34},  {"cv-child-select-uncheck.png", 34}, {"cv-selector-pane.png", 20},
            {"cv-info-cell.png", 34},           {"playIcon.png", 34},            {"recordIcon.png", 34},
            {"stopIcon.png", 34},               {"cv-slider-circle.png", 36},
        };
        for (const auto& [name, side] : pictures) writePicture("cvbase/cvui/" + name, side, side);
        // The hard question, without the app's settings files.
        CVParentNode::setHardCheckSource([] { return true; });
        scene = runScene();
    }

    void TearDown() override {
        CVParentNode::setHardCheckSource({});
        ToolkitTest::TearDown();
    }

    // The opacity of a panel's darkening layer.
    static int backgroundOpacity(CVViewNode* panel) {
        engine::Node* layer = panel->getChildByTag(CVViewNode::kBackgroundLayerTag);
        engine::Node* square = layer ? layer->getChildByTag(CVLayerColor::kSquareTag) : nullptr;
        return square ? square->getOpacity() : -1;
    }

    // Touches that begin and end at a point, on the screen and in a node's space.
    void tapNode(engine::Node* node, const engine::Vec2& local) { tap(node->convertToWorldSpace(local)); }
    void tapCentre(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        tapNode(node, engine::Vec2(size.width / 2, size.height / 2));
    }

    engine::Scene* scene = nullptr;
};

// Points compared to a hundredth of a unit.
#define EXPECT_VEC_NEAR(actual, expected)                    \
    do {                                                     \
        const engine::Vec2 a_ = (actual), e_ = (expected);   \
        EXPECT_NEAR(a_.x, e_.x, 0.01) << #actual;            \
        EXPECT_NEAR(a_.y, e_.y, 0.01) << #actual;            \
    } while (0)

// Records what a delegate of view panels hears.
struct RecordingViewDelegate : CVViewNodeDelegate {
    void dismissByViewNode(engine::Node* node) override {
        dismissed.push_back(node);
        times.push_back(engine::Clock::now());
    }
    std::vector<engine::Node*> dismissed;
    std::vector<double> times;
};
