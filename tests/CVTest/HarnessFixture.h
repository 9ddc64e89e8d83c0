#pragma once

#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/scene/Label.h"
#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVRecordButton.h"
#include "toolkit/PanelFactory.h"

// A screen over the app's built resources (the harness loads its pictures
// by name), with the toolkit's Java side recorder.
class HarnessTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        files()->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        setFrame(1024, 768);
    }
    void TearDown() override {
        for (PanelKind kind : {PanelKind::ExportImport, PanelKind::ParentsMenu, PanelKind::Settings}) {
            PanelFactory::setMaker(kind, {});
        }
        ToolkitTest::TearDown();
    }

    static std::string labelText(engine::Node* parent, int tag) {
        auto* label = parent ? dynamic_cast<engine::Label*>(parent->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "<no label>";
    }

    // Children of `parent` carrying `tag`.
    static int countTagged(engine::Node* parent, int tag) {
        int count = 0;
        for (engine::Node* child : parent->getChildren()) count += child->getTag() == tag ? 1 : 0;
        return count;
    }
};
