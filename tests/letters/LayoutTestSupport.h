#pragma once

// Shared set-up of the file-choice and layout tests: a style on a fresh app
// model, a fixed set of existing model files for the naming rules, and a
// screen model for the placement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "letters/CVSvgManager.h"
#include "letters/FontHelp.h"
#include "model/ModelTypes.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"

// Model files that exist: listed resource paths, or every path at all.
class ModelFileSet : public FontHelpFiles {
public:
    bool everything = false;
    std::set<std::string> paths;
    mutable std::vector<std::string> asked;

    bool exists(const std::string& resourcePath) const override {
        asked.push_back(resourcePath);
        return everything || paths.count(resourcePath) > 0;
    }
};

// A fresh model in a style; the file choice sees only `files`.
class StyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        java.setAnswer("org.vexa.cvutil.CVHelp", "fileSep", engine::JavaValue("/"), "()Ljava/lang/String;");
        engine::registerJavaSide(&java);
        TracingModel::resetForTests();
        model = TracingModel::shared();
        FontHelp::setFiles(&files);
    }
    void TearDown() override {
        engine::registerJavaSide(nullptr);
        FontHelp::setFiles(nullptr);
        TracingModel::resetForTests();
        engine::AutoreleasePool::getInstance()->clear();
    }

    void useStyle(int style, bool leftHanded = false) {
        model->fontStyle = style;
        model->leftHanded = leftHanded;
    }
    // A file name of the current style's folder as a resource path.
    std::string inFolder(const std::string& name) const { return model->addFontSvgPath(name, PX_SvgType_Word); }
    void exist(const std::vector<std::string>& names) {
        for (const std::string& name : names) files.paths.insert(inFolder(name));
    }
    // The file name (folder removed) chosen for every letter of the word but its blanks.
    std::vector<std::string> wordFiles(const std::string& word) const {
        const std::vector<std::string> letters = CVHelp::lettersOfWord(word);
        std::vector<std::string> names;
        for (size_t i = 0; i < letters.size(); ++i) {
            if (letters[i] == " ") continue;
            const std::string path = FontHelp::svgForWord(letters, static_cast<int>(i));
            names.push_back(path.substr(path.find('/') + 1));
        }
        return names;
    }
    std::string wordFile(const std::string& word, int index) const {
        const std::string path = FontHelp::svgForWord(CVHelp::lettersOfWord(word), index);
        return path.substr(path.find('/') + 1);
    }

    engine::RecordingJavaSide java;  // answers the folder separator
    TracingModel* model = nullptr;
    ModelFileSet files;
};

// A screen of a frame size on a plain GL view, the app environment of the
// model set, a scratch folder for model files and the placement record reset.
class ScreenLayoutTest : public StyleTest {
protected:
    void SetUp() override {
        StyleTest::SetUp();
        FontHelp::setFiles(nullptr);
        std::string pattern = (std::filesystem::temp_directory_path() / "cv-layout-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        engine::FileUtils::getInstance()->reset();
        engine::Director::getInstance()->reset();
        engine::GLView::setCreator({});
        engine::GLView* view = engine::GLView::create("layout test");
        ASSERT_NE(view, nullptr);
        engine::Director::getInstance()->setOpenGLView(view);
        setFrame(1024, 768, true);
        CVSvgHelpAppEnvironment::install();
        CVSvgManager::shared()->clearAndLoad("");
        CVSvgHelp::shared()->resetCache("");
        model->redoTracingLayer();  // the point spacings come from the layer
        resetPlacement();
    }
    void TearDown() override {
        CVSvgHelp::shared()->resetCache("");
        CVSvgHelp::shared()->setEnvironment(nullptr);
        resetPlacement();
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        engine::FileUtils::getInstance()->reset();
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
        StyleTest::TearDown();
    }

    // Sets the screen model up for a frame in pixels, as a phone or a tablet;
    // the resource search paths then include the scratch folder.
    void setFrame(float width, float height, bool tablet) {
        CVDevice::shared()->setDpi(tablet ? 100 : 1000);
        CVDevice::shared()->updateScreenView(engine::Size(width, height), true);
        engine::FileUtils::getInstance()->addSearchPath(scratch.string());
    }
    static void resetPlacement() {
        CVScalePos* placement = CVScalePos::shared();
        placement->curveScale = -1;
        placement->sameScale = -1;
        placement->explicitScale = -1;
        placement->baseScale = 1;
        placement->modelWidth = 1;
        placement->modelHeight = 1;
        placement->shift = engine::Vec2::ZERO;
    }

    using Stroke = std::vector<engine::Vec2>;
    // A model file of straight strokes on the 400 x 400 canvas, one path per
    // stroke, at a path relative to the scratch folder; gives its full path.
    std::string writeModel(const std::string& name, const std::vector<Stroke>& strokes) const {
        std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400px\" height=\"400px\" "
                          "viewBox=\"0 0 400 400\">\n";
        for (const Stroke& stroke : strokes) {
            std::string d;
            for (size_t i = 0; i < stroke.size(); ++i) {
                d += engine::format("%s %.2f %.2f ", i == 0 ? "M" : "L", stroke[i].x, stroke[i].y);
            }
            svg += "<path d=\"" + d + "\" stroke=\"black\" fill=\"none\" stroke-width=\"10\"/>\n";
        }
        svg += "</svg>\n";
        const std::filesystem::path path = scratch / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << svg;
        engine::FileUtils::getInstance()->purgeCachedEntries();
        return path.string();
    }

    std::filesystem::path scratch;
};
