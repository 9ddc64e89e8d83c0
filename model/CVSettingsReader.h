/*
 * Declares a reference-counted reader that is filled once from a named schema and then queried by
 * row number. Building goes through create, which runs initWithSettingsFile; the row queries and
 * getters then read the lists that step left behind.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "model/CVMapperObject.h"
#include "model/CVSpecifier.h"

// A settings schema ("settings/<name>.plist") flattened into the rows of one
// table: group headers, one cell per setting, group footers.
class CVSettingsReader : public engine::Ref {
public:
    static CVSettingsReader* create(const std::string& name);
    ~CVSettingsReader() override;
    bool initWithSettingsFile(const std::string& name);

    // Rebuilds the lists from the given map, discarding the earlier ones; _name and _schema stay
    // as they were.
    void reinterpretBundle(const engine::ValueMap& schema);
    void addHeader(const std::string& title, uint64_t index);
    void addFooter(const std::string& title, uint64_t index);
    void addCell(const std::string& title, uint64_t index, const std::string& type);
    void resetTabs();

    // Counts the closing footer too, so after a build with entries it is one more than the number
    // of specifiers.
    uint32_t numberOfMappedRows() const { return static_cast<uint32_t>(_rows.size()); }
    bool isMapperHeaderAtIndex(size_t row) const;
    bool isMapperFooterAtIndex(size_t row) const;
    // Out-of-range rows answer for row 0; no rows: "cellMappers.size()==0".
    std::string titleAtIndex(size_t row) const;
    // Gives a cell's "Type"; headers and footers have an empty key.
    std::string keyAtIndex(size_t row) const;
    // Out of range: the first specifier; nullptr when there is none.
    CVSpecifier* specifierAtIndex(size_t row) const;

    const std::string& getName() const { return _name; }
    const engine::ValueMap& getSchema() const { return _schema; }
    const std::vector<engine::ValueMap>& getRowDictionaries() const { return _rowDictionaries; }
    const engine::Vector<CVMapperObject*>& getRows() const { return _rows; }
    const engine::Vector<CVSpecifier*>& getSpecifiers() const { return _specifiers; }

private:
    CVSettingsReader() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);

    CVMapperObject* rowAt(size_t row) const;
    void addRow(bool header, bool footer, const std::string& title, uint64_t index, const std::string& key);
    void addPlaceholder(const engine::ValueMap& dictionary);

    std::string _name;
    engine::ValueMap _schema;
    // Position i here describes the same row as position i in _specifiers and _rows; code that
    // adds to one must add to the others.
    std::vector<engine::ValueMap> _rowDictionaries;
    engine::Vector<CVSpecifier*> _specifiers;
    engine::Vector<CVMapperObject*> _rows;
};
