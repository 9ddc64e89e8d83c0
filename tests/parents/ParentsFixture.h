#pragma once

// The app model started on a fresh user folder with the build's resources,
// a Java side that answers and records every call, a running scene on a
// plain GL view and the virtual clock; the parents' screens are hosted in a
// modal as the home screen and the menus host them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "model/ModelListener.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVSystemContext.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVKeyboard.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/CVParentNode.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/CVScrollNode.h"

class ParentsEventRecorder : public engine::Node, public ModelListener {
public:
    static ParentsEventRecorder* create() { return engine::createDefault<ParentsEventRecorder>(); }
    void modelChanged(int event) override { events.push_back(event); }
    int count(int event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    std::vector<int> events;
};

class ParentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cv-parents-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        userDir = pattern + "/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files->setSearchPaths({"cvbase", "base"});
        files->setWritablePath(userDir);
        director()->reset();
        engine::GLView::setCreator({});
        engine::GLView* view = engine::GLView::create("parents test");
        ASSERT_NE(view, nullptr);
        director()->setOpenGLView(view);
        setFrame(1024, 768);
        CVDevice::shared()->prepareVersion();
        engine::UserDefault::getInstance()->reset();
        engine::Application::setCurrentLanguageFromLocale("en_US");

        side.setKnowsEveryMethod(true);
        engine::registerJavaSide(&side);
        engine::LogCapture quiet;
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
        CVParentNode::setHardCheckSource([] { return false; });
        startModel();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->step(0.0);
    }

    void TearDown() override {
        engine::LogCapture quiet;
        director()->reset();
        director()->setOpenGLView(nullptr);
        TracingModel::resetForTests();
        CVParentNode::setHardCheckSource({});
        CVLocalization::shared()->loadLanguage("none");
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
        engine::registerJavaSide(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
        engine::UserDefault::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::Application::resetCurrentLanguage();
        std::error_code ignored;
        std::filesystem::remove_all(userDir, ignored);
    }

    // A new model start on the same user folder, as after a restart of the app.
    void startModel() {
        engine::LogCapture quiet;
        TracingModel::resetForTests();
        model = TracingModel::shared();
        model->initFirstPart();
        model->initSecondPart();
        listener = ParentsEventRecorder::create();
        model->addModelListener(listener);
    }

    static std::string tr(const std::string& key) { return CVLocalization::getString(key, ""); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static CVDevice* device() { return CVDevice::shared(); }
    void setFrame(float width, float height, bool tablet = false) {
        device()->setDpi(tablet ? 100 : 1000);
        device()->updateScreenView(engine::Size(width, height), true);
    }
    void advance(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) director()->step(1.0 / 60.0);
    }
    engine::Size tableSize() const { return CVDevice::shared()->getModalTableSize(); }

    // The table as the main view of a modal over the scene, slid in.
    CVModalNode* host(CVScrollNode* table) {
        EXPECT_NE(table, nullptr);
        CVModalNode* modal = CVModalNode::createModalNode(tableSize(), "", false);
        scene->addChild(modal, 200);
        modal->getScrollController()->addMainViewAndSubHide(table, false);
        advance(0.6);
        return modal;
    }
    // Whether a modal host is still on the scene (a closed one is gone, and freed).
    bool modalShown() const { return !childrenOf<CVModalNode>(scene).empty(); }
    // The page on top of a table's navigation stack, once its slide is over.
    CVScrollNode* topPage(CVScrollNode* table) {
        advance(0.4);
        CVScrollController* controller = table->getScrollNodeController();
        return controller && !controller->getViews().empty() ? controller->getViews().back() : nullptr;
    }

    static CVCellLayout* row(CVScrollNode* table, int index) {
        engine::ui::ScrollView* view = table ? table->findScrollView() : nullptr;
        return view ? dynamic_cast<CVCellLayout*>(view->getChildByTag(index)) : nullptr;
    }
    // The row once the table is scrolled to it, as a parent reaches a row further down.
    static CVCellLayout* shownRow(CVScrollNode* table, int index) {
        if (table && !row(table, index)) table->scrollToRow(index);
        return row(table, index);
    }
    static std::vector<std::string> titles(CVScrollNode* table) {
        std::vector<std::string> found;
        for (int i = 0; i < table->getRowCount(); ++i) {
            CVCellLayout* cell = shownRow(table, i);
            found.push_back(cell ? cell->getTitle() : "<missing>");
        }
        return found;
    }
    static std::vector<int> kinds(CVScrollNode* table) {
        std::vector<int> found;
        for (int i = 0; i < table->getRowCount(); ++i) {
            CVCellLayout* cell = shownRow(table, i);
            found.push_back(cell ? cell->getKind() : -1);
        }
        return found;
    }
    template <class T>
    static T* child(engine::Node* parent, int tag) {
        return parent ? dynamic_cast<T*>(parent->getChildByTag(tag)) : nullptr;
    }
    // The children of a cell of that type, in order.
    template <class T>
    static std::vector<T*> childrenOf(engine::Node* parent) {
        std::vector<T*> found;
        if (!parent) return found;
        for (engine::Node* node : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        }
        return found;
    }

    // A touch that begins and ends on the centre of a node.
    void tapCentre(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        director()->getEventDispatcher()->handleTouchesBegin({1}, {at.x}, {at.y});
        director()->getEventDispatcher()->handleTouchesEnd({1}, {at.x}, {at.y});
    }

    // Types text key by key into the text field of a page's row, as a parent
    // does, and gives the field.
    static CVKeyboard* typeInto(CVScrollNode* page, int rowIndex, const std::string& text) {
        std::vector<CVKeyboard*> fields = childrenOf<CVKeyboard>(row(page, rowIndex));
        if (fields.empty() || !fields.front()->getEditBox()) return nullptr;
        engine::ui::EditBox* box = fields.front()->getEditBox();
        box->openKeyboard();
        for (const std::string& letter : CVHelp::lettersOfWord(text)) engine::ui::EditBox::injectText(letter);
        box->closeKeyboard();
        return fields.front();
    }

    // The node's box in world space.
    static engine::Rect worldBox(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // The text field of a page's row lies inside the page's scroll view.
    static void expectFieldInsidePage(CVScrollNode* page, int rowIndex) {
        std::vector<CVKeyboard*> fields = childrenOf<CVKeyboard>(row(page, rowIndex));
        ASSERT_FALSE(fields.empty());
        ASSERT_NE(fields.front()->getEditBox(), nullptr);
        const engine::Rect field = worldBox(fields.front()->getEditBox());
        const engine::Rect view = worldBox(page->findScrollView());
        EXPECT_GE(field.getMinX(), view.getMinX());
        EXPECT_LE(field.getMaxX(), view.getMaxX()) << "the field ends inside the panel";
    }

    void writeUserFile(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = userDir + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    std::string readUserFile(const std::string& name) const {
        std::ifstream in(userDir + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    engine::VirtualClockScope clock;
    std::string userDir;
    engine::RecordingJavaSide side;
    int activity = 0;
    TracingModel* model = nullptr;
    ParentsEventRecorder* listener = nullptr;
    engine::Scene* scene = nullptr;
};
