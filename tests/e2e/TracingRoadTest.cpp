// The tracing road in-process on the real renderer: the app started on a
// fresh folder with the built resources and a headless GL view, the tracing
// layer on an item menu, half a stroke traced, and the pixels of a
// screenshot: ink where the finger went, the model where it lies. The whole
// layer is followed letter by letter in tests/tracing/WholeLayerTest.cpp; the
// same road is in scripts/tracing.script.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "host/Screenshot.h"
#include "letters/FontHelp.h"
#include "menus/AbstractTracingMenuView.h"
#include "model/TracingModel.h"
#include "tests/e2e/AppRunFixture.h"
#include "tracing/TracingObject.h"
#include "tracing/WordTracingLayer.h"

namespace {

using e2e::kFrame;
using e2e::kHeight;
constexpr int kFrenchCursive = 4;

class TracingRoadTest : public e2e::AppRunTest {
protected:
    void SetUp() override {
        e2e::AppRunTest::SetUp();
        director()->step(kFrame);  // the splash starts the model
        model = TracingModel::shared();
        ASSERT_NE(model->getProfilesReports(), nullptr);
        model->redoTracingLayer();
        layer = model->getUniqueTracingLayer();
        ASSERT_NE(layer, nullptr);
        CVSound::shared()->stopAllSounds();
    }

    void TearDown() override {
        {
            engine::LogCapture quiet;
            if (menu) menu->removeAllChildren();
        }
        e2e::AppRunTest::TearDown();
    }

    // A scene with an item menu of that kind, the layer attached and prepared.
    void openMenu(PX_ViewType kind, int style) {
        model->setFontStyle(static_cast<PX_FontStyle>(style));
        model->setCurrentViewType(kind);
        engine::Scene* scene = engine::Scene::create();
        menu = AbstractTracingMenuView::create(kind);
        scene->addChild(menu);
        director()->replaceScene(scene);
        director()->step(kFrame);
        model->layerPrepareWithMenu(menu);
        model->setTraStepByStepMode(false);
    }

    // As the menus start an item: load, reset, activate after the button moved aside.
    void startLetter(const std::string& letter) {
        model->traPrepareAndStartWithSVGFile(FontHelp::svgForLetter(letter, PX_SvgType_Letter), letter);
        layer->updateButtons();
        layer->willbeActivated();
        layer->resetAndStartTracing();
        layer->activated();
        run(0.1);
        ASSERT_FALSE(layer->isBusy());
    }

    // One finger event per frame.
    static void touch(void (engine::EventDispatcher::*event)(const std::vector<int>&, const std::vector<float>&,
                                                             const std::vector<float>&),
                      const engine::Vec2& p) {
        (director()->getEventDispatcher()->*event)({1}, {p.x}, {p.y});
        director()->step(kFrame);
    }

    TracingModel* model = nullptr;
    WordTracingLayer* layer = nullptr;
    AbstractTracingMenuView* menu = nullptr;
};

TEST_F(TracingRoadTest, AScreenshotShowsTheInkWhereTheFingerWentAndTheModelWhereItLies) {
    openMenu(PX_ViewType_Lower, kFrenchCursive);
    startLetter("l");
    run(6.0);  // the demonstration has drawn the model
    TracingPath* path = layer->getCurrentPath();
    ASSERT_NE(path, nullptr);
    const std::vector<engine::Vec2> points = path->userTracingPoints();
    ASSERT_GT(points.size(), 8u);
    // Half the stroke traced: ink on the first half, the model alone on the rest.
    const size_t half = points.size() / 2;
    const std::vector<engine::Vec2> finger = childFinger({points.begin(), points.begin() + static_cast<long>(half) + 1});
    touch(&engine::EventDispatcher::handleTouchesBegin, finger.front());
    for (size_t i = 1; i < finger.size(); ++i) touch(&engine::EventDispatcher::handleTouchesMove, finger[i]);
    const std::string shot = writable + "tracing.png";
    bool saved = false;
    requestScreenshot(shot, [&](bool ok) { saved = ok; });
    director()->step(kFrame);
    ASSERT_TRUE(saved);
    engine::Image* image = engine::Image::createWithFile(shot);
    ASSERT_NE(image, nullptr);
    const auto pixel = [&](const engine::Vec2& p) {
        unsigned char rgba[4];
        image->getPixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y), rgba);
        return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
    };
    const auto background = pixel({5, 5});
    const auto differs = [&](const std::array<int, 3>& c) {
        return std::abs(c[0] - background[0]) + std::abs(c[1] - background[1]) + std::abs(c[2] - background[2]) > 60;
    };
    EXPECT_TRUE(differs(pixel(points[half / 2]))) << "no ink where the finger went";
    EXPECT_TRUE(differs(pixel(points[half + (points.size() - half) / 2]))) << "no model where it lies";
    touch(&engine::EventDispatcher::handleTouchesEnd, finger.back());
}

}  // namespace
