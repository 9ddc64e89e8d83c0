/*
 * Turns a settings plist into parallel lists that can be asked by row number. The factory loads
 * the file and hands its map to reinterpretBundle, which walks the entries once and appends to
 * _rows, _specifiers and _rowDictionaries in step. A row's position in _rows equals the index
 * stored in it, and lookups by row rely on the lists sharing that position, up to the closing
 * footer.
 */
#include "model/CVSettingsReader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/CVSettingsHelper.h"
#include "platform/CVLocalization.h"

namespace {

// A missing key skips the localization lookup and gives an empty string; otherwise the entry's
// text serves as the lookup key.
std::string localizedText(const engine::ValueMap& entry, const std::string& key) {
    auto found = entry.find(key);
    if (found == entry.end()) return {};
    return CVLocalization::getString(found->second.asString(), "");
}

std::string entryType(const engine::ValueMap& entry) {
    auto found = entry.find("Type");
    return found == entry.end() ? std::string() : found->second.asString();
}

}  // namespace

CVSettingsReader* CVSettingsReader::create(const std::string& name) {
    return engine::createWith<CVSettingsReader>([&](CVSettingsReader* reader) { return reader->initWithSettingsFile(name); });
}

CVSettingsReader::~CVSettingsReader() { resetTabs(); }

// A plist that is missing or yields an empty map is not a failure: the result is still true, and a
// new reader simply has no rows.
bool CVSettingsReader::initWithSettingsFile(const std::string& name) {
    _name = name;
    const std::string path = CVSettingsHelper::bundlePathForPlist(name);
    _schema = path.empty() ? engine::ValueMap() : engine::FileUtils::getInstance()->getValueMapFromFile(path);
    if (!_schema.empty()) reinterpretBundle(_schema);
    return true;
}

void CVSettingsReader::reinterpretBundle(const engine::ValueMap& schema) {
    // Cleared here because resetTabs leaves this list alone. Clearing before the checks means a
    // schema without usable entries ends with no rows.
    _rowDictionaries.clear();
    resetTabs();
    auto specifiers = schema.find("PreferenceSpecifiers");
    if (specifiers == schema.end() || specifiers->second.getType() != engine::Value::Type::VECTOR) return;

    std::vector<const engine::ValueMap*> entries;
    for (const engine::Value& value : specifiers->second.asValueVector()) {
        // Items that are not maps are dropped. The pointers refer into schema, which may be
        // _schema itself, so it must not change during the walk.
        if (value.getType() == engine::Value::Type::MAP) entries.push_back(&value.asValueMap());
    }
    if (entries.empty()) return;

    std::string pendingFooter;
    uint64_t row = 0;
    int groups = -1;
    // For group A with footer "f", a cell, group B and a cell, the rows are 0 header A, 1 cell, 2
    // footer "f", 3 header B, 4 cell, 5 closing footer.
    for (const engine::ValueMap* entry : entries) {
        if (entryType(*entry) == "PSGroupSpecifier") {
            // A group's footer can only be placed once the next group begins. It takes a row and a
            // placeholder of its own, so row advances an extra time here.
            if (!pendingFooter.empty()) {
                addFooter(pendingFooter, row);
                addPlaceholder({});
                pendingFooter.clear();
                ++row;
            }
            addHeader(localizedText(*entry, "Title"), row);
            addPlaceholder(*entry);
            pendingFooter = localizedText(*entry, "FooterText");
            ++groups;
        } else {
            // Cells that come before any group get an untitled header, so a lone cell gives header
            // 0, cell 1 and closing footer 2.
            if (groups == -1) {
                addHeader("", row);
                addPlaceholder({});
                groups = 0;
                ++row;
            }
            _specifiers.pushBack(CVSpecifier::create(*entry));
            _rowDictionaries.push_back(*entry);
            addCell(localizedText(*entry, "Title"), row, entryType(*entry));
        }
        ++row;
    }
    // The closing footer shows the last entry's own footer text; it has no specifier.
    addFooter(localizedText(*entries.back(), "FooterText"), row);
}

// The specifier is empty for headers and footers alike, but a group header's dictionary keeps the
// group's full entry.
void CVSettingsReader::addPlaceholder(const engine::ValueMap& dictionary) {
    _specifiers.pushBack(CVSpecifier::create({}));
    _rowDictionaries.push_back(dictionary);
}

void CVSettingsReader::addRow(bool header, bool footer, const std::string& title, uint64_t index,
                              const std::string& key) {
    CVMapperObject* row = CVMapperObject::create();
    row->isHeader = header;
    row->isFooter = footer;
    row->title = title;
    row->index = index;
    row->key = key;
    _rows.pushBack(row);
}

void CVSettingsReader::addHeader(const std::string& title, uint64_t index) { addRow(true, false, title, index, ""); }
void CVSettingsReader::addFooter(const std::string& title, uint64_t index) { addRow(false, true, title, index, ""); }
// The row's key field receives the entry's "Type", so keyAtIndex answers with that and not with
// the setting's "Key".
void CVSettingsReader::addCell(const std::string& title, uint64_t index, const std::string& type) {
    addRow(false, false, title, index, type);
}

void CVSettingsReader::resetTabs() {
    _specifiers.clear();
    _rows.clear();
}

// Callers must rule out an empty _rows first, since the fallback to row 0 needs a row to exist.
CVMapperObject* CVSettingsReader::rowAt(size_t row) const { return _rows.at(row < _rows.size() ? row : 0); }

bool CVSettingsReader::isMapperHeaderAtIndex(size_t row) const { return row < _rows.size() && _rows.at(row)->isHeader; }
bool CVSettingsReader::isMapperFooterAtIndex(size_t row) const { return row < _rows.size() && _rows.at(row)->isFooter; }

std::string CVSettingsReader::titleAtIndex(size_t row) const {
    if (_rows.empty()) return "cellMappers.size()==0";
    return rowAt(row)->title;
}

std::string CVSettingsReader::keyAtIndex(size_t row) const {
    if (_rows.empty()) return "cellMappers.size()==0";
    return rowAt(row)->key;
}

CVSpecifier* CVSettingsReader::specifierAtIndex(size_t row) const {
    if (_specifiers.empty()) return nullptr;
    // The closing footer lies one past the last specifier: with 6 rows and 5 specifiers, row 5
    // gives specifier 0.
    return _specifiers.at(row < _specifiers.size() ? row : 0);
}
