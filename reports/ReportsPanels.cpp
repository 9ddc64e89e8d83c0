/*
 * Gives PanelFactory one maker for each of three reports panels. A maker turns the PanelArgs into
 * the create call of its panel and puts a localized default in place of an empty title. The makers
 * capture nothing, so what a panel needs has to come from the args or from shared objects.
 */
#include "reports/ReportsPanels.h"

#include "model/TracingModel.h"
#include "model/WordList.h"
#include "platform/CVAppHelper.h"
#include "platform/CVLocalization.h"
#include "reports/CVExportNode.h"
#include "reports/CVImportNode.h"
#include "reports/ProfileScrollMenu.h"
#include "reports/WordListWorksheet.h"
#include "toolkit/PanelFactory.h"

namespace {

CV_Scroll_View_Type viewTypeOf(const PanelArgs& args) { return static_cast<CV_Scroll_View_Type>(args.scrollViewType); }

// Names are compared exactly and the first match wins; an unknown name gives nullptr.
WordList* wordListNamed(const std::string& name) {
    for (WordList* list : TracingModel::shared()->getWordLists()) {
        if (list->getName() == name) return list;
    }
    return nullptr;
}

}  // namespace

void registerReportsPanels() {
    PanelFactory::setMaker(PanelKind::ProfilesMenu, [](const PanelArgs& args) -> engine::Node* {
        const std::string title = args.title.empty() ? CVLocalization::getString("Users & Quiz Reports") : args.title;
        return ProfileScrollMenu::create(args.size, args.isSubView, viewTypeOf(args), title, args.gate);
    });
    // mode 0: the export panel with every kind; mode 1: the import panel.
    PanelFactory::setMaker(PanelKind::ExportImport, [](const PanelArgs& args) -> engine::Node* {
        if (args.mode == 1) {
            const std::string title = args.title.empty() ? CVLocalization::getString("Import") : args.title;
            // A given path fills both path arguments, and the app's import folder is then neither
            // prepared nor asked for.
            if (!args.name.empty()) return CVImportNode::create(args.size, title, viewTypeOf(args), 0, args.name, args.name);
            // The folder is prepared before its path is read and handed to the node.
            CVAppHelper::prepareImportPath();
            const std::string folder = CVAppHelper::getImportPath();
            return CVImportNode::create(args.size, title, viewTypeOf(args), 0, folder, folder);
        }
        const std::string title = args.title.empty() ? CVLocalization::getString("Export") : args.title;
        return CVExportNode::create(args.size, title, viewTypeOf(args), 0,
                                    {"cvexport_zip", "cvexport_txt", "cvexport_mail"}, args.name);
    });
    PanelFactory::setMaker(PanelKind::WorksheetBuilder, [](const PanelArgs& args) -> engine::Node* {
        WordList* list = wordListNamed(args.name);
        // Without a matching list no panel is made, so whoever asks for one has to expect nullptr.
        if (!list) return nullptr;
        const std::string title = args.title.empty() ? CVLocalization::getString("Worksheets") : args.title;
        return WordListWorksheet::create(args.size, true, viewTypeOf(args), title, 0, list);
    });
}
