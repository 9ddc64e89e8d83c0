/*
 * Makes the background and the two alerts that several screens share. Each alert takes the place
 * of an earlier child with its tag and reports to the given delegate. A successful import is also
 * passed on to the tables already open under the parent.
 */
#include "menus/ScreenParts.h"

#include "engine/scene/Sprite.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVLocalization.h"
#include "platform/CVNodeMaker.h"
#include "platform/CVSystemContext.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVScrollNode.h"

namespace ScreenParts {

namespace {

constexpr const char* kRecordHintKey = "ضبط صدا برای تغییر صدای حرف یا ضبط تلفظ کلمه است.";
// The recording hint is shown while this setting is true; educateUserAudio turns it off.
constexpr const char* kHintSetting = "educateuserrecordaudio";
// Above the panels (6000), whose reordering must not hide it.
constexpr int kImportAlertZ = 6001;

// Walks the whole tree from `node` down, because a table may sit deep inside a modal. A table is
// told before its children are visited, so the walk sees the children it has after the update.
void tellTablesOfImport(engine::Node* node) {
    if (auto* table = dynamic_cast<CVScrollNode*>(node)) table->importedDataChanged();
    for (engine::Node* child : node->getChildren()) tellTablesOfImport(child);
}

}  // namespace

engine::Node* mainBackground() {
    if (engine::Node* picture = CVNodeMaker::doBackground(AppMapper::getBackgroundBase())) return picture;
    const engine::Size size = CVDevice::shared()->getWinSize();
    // Alpha 255 makes the substitute background opaque.
    const engine::Color4B color(CV_MAIN_UI_COLOR.r, CV_MAIN_UI_COLOR.g, CV_MAIN_UI_COLOR.b, 255);
    return CVLayerColor::create(color, size.width, size.height);
}

bool educateUserAudio(engine::Node* parent, int tag, CVViewNodeDelegate* delegate) {
    TracingModel* model = TracingModel::shared();
    if (CVSystemContext::shared()->isPermission(0) || !model->getBoolInternalTracingSetting(kHintSetting)) {
        CVAppHelper::askPermissionAudio();
        return false;
    }
    CVAlertNode* alert = CVAlertNode::create("", "Ok", CVLocalization::getString(kRecordHintKey, ""), false);
    if (!alert || !parent) return false;
    alert->setName("Alert Node");
    alert->delegate = delegate;
    parent->removeChildByTag(tag);
    parent->addChild(alert, 6000, tag);
    // Cleared only after the alert is in place, so a failed creation leaves the hint due for the
    // next call.
    model->setTracingSettingBool(kHintSetting, false);
    return true;
}

void addImportAlert(engine::Node* parent, int tag, bool success, CVViewNodeDelegate* delegate) {
    CVAlertNode* alert =
        CVAlertNode::create(CVLocalization::getString("Import", ""), CVLocalization::getString("Ok", ""),
                            TracingModel::shared()->getImportMessage(success), false);
    if (!alert || !parent) return;
    // The open tables show what the import brought before the alert is seen.
    if (success) tellTablesOfImport(parent);
    // Told like every panel, so that the back key and the alert's button close it the same way.
    alert->delegate = delegate;
    parent->removeChildByTag(tag);
    parent->addChild(alert, kImportAlertZ, tag);
}

}  // namespace ScreenParts
