#include <utility>

#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVNotification.h"

namespace {

using ImportHandler = std::function<bool(const std::string&, const std::string&)>;

ImportHandler& importHandler() {
    static ImportHandler handler;
    return handler;
}

}  // namespace

void AppMapper::appDidImport(const std::string& path, const std::string& type) {
    // A copy: the handler may replace itself.
    const ImportHandler handler = importHandler();
    if (handler) {
        handler(path, type);
    } else {
        TracingModel::shared()->didImportFromURL(path, type);
    }
    // Posted whatever the import did: the model reports its outcome through its own events.
    CVNotification::shared()->notify(CV_NOTIFICATION_IMPORT_READY);
}

void AppMapper::setImportHandler(ImportHandler handler) { importHandler() = std::move(handler); }

void AppMapper::updateLoadingIndicator(const std::string&) {}

void AppMapper::spellCheckerDid(const std::string&, bool) {}
