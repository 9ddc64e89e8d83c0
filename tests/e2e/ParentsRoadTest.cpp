// The parents' road through the whole app in-process: the app starts on a
// fresh folder, a test host opens the parents' panels through the panel seam
// (as the home screen and the menus do), a parent answers the gate, adds a
// user, renames and selects it, changes a setting and adds a word list with
// two words, all with taps and typed text; a new model start on the same
// folder finds all of it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AppRunFixture.h"
#include "app/AppFactory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/JavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "host/EGLHeadlessView.h"
#include "host/HostOptions.h"
#include "host/setup/HostServices.h"
#include "model/CVSettingsReader.h"
#include "model/CVSettingsStore.h"
#include "model/CVSpecifier.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "parents/CVSettingsScrollNode.h"
#include "parents/CVUserListNode.h"
#include "parents/SettingsNode.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVLocalization.h"
#include "platform/CVNotification.h"
#include "platform/CVSound.h"
#include "reports/ProfilesReports.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVKeyboard.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/CVParentNode.h"
#include "toolkit/PanelFactory.h"

namespace fs = std::filesystem;

namespace {

class ParentsRoadTest : public e2e::AppRunTest {
protected:
    void SetUp() override {
        AppRunTest::SetUp();
        // Past the splash, on a scene of the test host's own.
        run(4.0);
        scene = engine::Scene::create();
        director()->replaceScene(scene);
        run(0.1);
    }

    static engine::Size tableSize() { return CVDevice::shared()->getModalTableSize(); }

    // A panel of the seam: a table goes into a modal host, a modal of its own is added as it is.
    CVScrollNode* open(PanelKind kind, bool gate, const std::string& title) {
        PanelArgs args;
        args.size = tableSize();
        args.title = title;
        args.gate = gate;
        engine::Node* panel = PanelFactory::make(kind, args);
        EXPECT_NE(panel, nullptr) << PanelFactory::kindName(kind);
        CVScrollNode* table = dynamic_cast<CVScrollNode*>(panel);
        if (table) {
            CVModalNode* modal = CVModalNode::createModalNode(tableSize(), "", false);
            scene->addChild(modal, 200);
            modal->getScrollController()->addMainViewAndSubHide(table, false);
        } else if (panel) {
            scene->addChild(panel, 2000);
        }
        run(0.8);
        return table;
    }
    // The parent types the product asked by the gate of a page, when it shows one.
    static void answerGate(CVScrollNode* page) {
        engine::Node* content = page ? page->findContentSprite() : nullptr;
        auto* gate = content ? dynamic_cast<CVParentNode*>(content->getChildByTag(CVNode::kParentalGateTag)) : nullptr;
        if (!gate) return;
        for (char digit : std::to_string(gate->getAnswer())) gate->didAddFigure(digit - '0');
        run(0.6);
    }
    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        director()->getEventDispatcher()->handleTouchesBegin({1}, {at.x}, {at.y});
        director()->getEventDispatcher()->handleTouchesEnd({1}, {at.x}, {at.y});
        run(0.5);
    }
    static CVCellLayout* row(CVScrollNode* page, int index) {
        engine::ui::ScrollView* view = page ? page->findScrollView() : nullptr;
        return view ? dynamic_cast<CVCellLayout*>(view->getChildByTag(index)) : nullptr;
    }
    static int rowTitled(CVScrollNode* page, const std::string& title) {
        for (int i = 0; page && i < page->getRowCount(); ++i) {
            if (row(page, i) && row(page, i)->getTitle() == title) return i;
        }
        return -1;
    }
    static CVButton* buttonNamed(engine::Node* cell, const std::string& text) {
        for (engine::Node* node : cell ? cell->getChildren() : engine::Vector<engine::Node*>()) {
            auto* button = dynamic_cast<CVButton*>(node);
            if (button && button->getLabel()->getString() == text) return button;
        }
        return nullptr;
    }
    static CVScrollNode* top(CVScrollNode* page) {
        CVScrollController* controller = page->getScrollNodeController();
        return controller->getViews().empty() ? nullptr : controller->getViews().back();
    }
    // Taps the text field of the row, clears it and types the text.
    static void type(CVScrollNode* page, int index, const std::string& text) {
        CVKeyboard* field = nullptr;
        for (engine::Node* node : row(page, index)->getChildren()) {
            if (auto* found = dynamic_cast<CVKeyboard*>(node)) field = found;
        }
        ASSERT_NE(field, nullptr);
        tap(field->getEditBox());
        ASSERT_EQ(engine::ui::EditBox::getFocused(), field->getEditBox());
        for (size_t i = 0; i < 40; ++i) engine::ui::EditBox::injectKey(engine::EventKeyboard::KeyCode::KEY_BACKSPACE);
        ASSERT_TRUE(engine::ui::EditBox::injectText(text));
        engine::ui::EditBox::injectKey(engine::EventKeyboard::KeyCode::KEY_RETURN);
        run(0.1);
    }
    static std::string tr(const std::string& key) { return CVLocalization::getString(key, ""); }

    engine::VirtualClockScope clock;
    engine::Scene* scene = nullptr;
};

TEST_F(ParentsRoadTest, AParentsChangesAreAllFoundAfterARestart) {
    // Users, behind the gate: add "Mia", rename her "Nora", select her.
    CVScrollNode* users = open(PanelKind::UsersList, true, "Select User");
    ASSERT_NE(users, nullptr);
    ASSERT_TRUE(users->isInParentCheckin());
    answerGate(users);
    ASSERT_FALSE(users->isInParentCheckin());
    tap(users->getTitleSprite()->getChildByTag(CVUserListNode::kAddButtonTag));
    CVScrollNode* editor = top(users);
    ASSERT_NE(editor, users);
    type(editor, 1, "Mia");
    tap(buttonNamed(row(editor, 0), tr("Save")));
    ASSERT_GE(rowTitled(users, "Mia"), 0);

    tap(buttonNamed(row(users, rowTitled(users, "Mia")), tr("Edit")));
    editor = top(users);
    type(editor, 1, "Nora");
    tap(buttonNamed(row(editor, 0), tr("Save")));
    ASSERT_GE(rowTitled(users, "Nora"), 0);
    EXPECT_EQ(rowTitled(users, "Mia"), -1);
    tap(buttonNamed(row(users, rowTitled(users, "Nora")), tr("Select")));
    run(1.0);
    ASSERT_EQ(TracingModel::shared()->getProfilesReports()->getCurrentUser(), "Nora");

    // A setting of Nora's: left-handed, its switch row touched.
    const bool leftHanded = TracingModel::shared()->getLeftHanded();
    open(PanelKind::Settings, false, "");
    auto* settings = dynamic_cast<SettingsNode*>(scene->getChildren().back());
    ASSERT_NE(settings, nullptr);
    CVSettingsScrollNode* page = settings->getPage();
    answerGate(page);
    int switchRow = -1;
    for (int i = 0; i < page->getRowCount(); ++i) {
        CVSpecifier* specifier = page->getReader()->specifierAtIndex(i);
        if (specifier && specifier->key() == "LeftHanded") switchRow = i;
    }
    ASSERT_GE(switchRow, 0);
    tap(row(page, switchRow));
    tap(page->getDismissCrossButton());
    run(1.0);
    EXPECT_EQ(TracingModel::shared()->getLeftHanded(), !leftHanded);

    // A word list "Zoo" with two words.
    const bool lock = TracingModel::shared()->getBoolInternalTracingSetting("LockWordLists");
    CVScrollNode* lists = open(PanelKind::WordLists, lock, tr("Choose Word List"));
    ASSERT_NE(lists, nullptr);
    answerGate(lists);
    tap(row(lists, 1));  // "New List"
    CVScrollNode* listEditor = top(lists);
    type(listEditor, 1, "Zoo");
    tap(buttonNamed(row(listEditor, 0), tr("Save")));
    const int zoo = rowTitled(lists, "Zoo");
    ASSERT_GE(zoo, 0);
    tap(buttonNamed(row(lists, zoo), tr("Edit")));
    CVScrollNode* words = top(lists);
    for (const std::string word : {"lion", "tiger"}) {
        tap(buttonNamed(row(words, 0), tr("Add Word")));
        CVScrollNode* wordEditor = top(lists);
        type(wordEditor, 1, word);
        tap(buttonNamed(row(wordEditor, 0), tr("Save")));
        EXPECT_GE(rowTitled(words, word), 0) << word;
    }

    // The app starts again on the same folder and finds all of it.
    TracingModel::resetForTests();
    engine::UserDefault::getInstance()->reset();
    TracingModel* model = TracingModel::shared();
    {
        engine::LogCapture quiet;
        model->initFirstPart();
        model->initSecondPart();
    }
    const std::vector<std::string> names = AppMapper::getUsers();
    EXPECT_NE(std::find(names.begin(), names.end(), "Nora"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Mia"), names.end());
    EXPECT_EQ(model->getProfilesReports()->getCurrentUser(), "Nora");
    EXPECT_EQ(model->getLeftHanded(), !leftHanded);
    WordList* found = nullptr;
    for (WordList* list : model->getWordLists()) {
        if (list->getName() == "Zoo") found = list;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getWords(), (std::vector<std::string>{"lion", "tiger"}));
}

}  // namespace
