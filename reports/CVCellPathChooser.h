/*
 * Declares a table row that stores its entry's name and finds its icon and label again by tag.
 */
#pragma once

#include <string>

#include "toolkit/CVCellLayout.h"

// A chooser row: a file or folder icon and the entry's name.
class CVCellPathChooser : public CVCellLayout {
public:
    static constexpr int kLabelTag = 18100001;
    static constexpr int kIconTag = 18100002;

    static CVCellPathChooser* create(const engine::Size& size);
    bool initPathChooser(const engine::Size& size);

    void setFileName(const std::string& name, bool isFolder);
    void loadImage(const std::string& picture);
    // Places the label beside the icon, so it has to run after setFileName; text only goes to the
    // base class.
    void updateCell(int index, const std::string& text, int kind) override;
    const std::string& getFileName() const { return _fileName; }

private:
    std::string _fileName;
    float _cellHeight = 0;
};
