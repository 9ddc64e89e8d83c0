#pragma once

#include <string>
#include <vector>

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVScrollNode.h"

// Told which choice of which list was touched.
class CVPaneDelegate {
public:
    virtual void selectorPaneDid(unsigned long paneId, unsigned long index) = 0;

protected:
    ~CVPaneDelegate() = default;
};

// A sub table listing the choices of one setting as rows with an empty
// circle or a check mark (optionally with a picture each). A touch reports
// the chosen index and moves the check mark; the back button returns to the
// father table (once).
class CVPaneList : public CVScrollNode, public CVCellProtocol {
public:
    static constexpr int kPictureZOrder = 40;

    static CVPaneList* create(const engine::Size& size, const std::string& title, unsigned long paneId,
                              unsigned long selectedIndex, const std::vector<std::string>& labels,
                              const std::vector<std::string>& pictures, CV_Scroll_View_Type viewType);

    void setPaneDelegate(CVPaneDelegate* delegate) { _delegate = delegate; }
    unsigned long getSelectedIndex() const { return _selectedIndex; }
    unsigned long getPaneId() const { return _paneId; }
    size_t getItemCount() const { return _items.size(); }

    void rebuildScrollView() override;
    void back(bool fromSub) override;
    using CVScrollNode::back;
    void tagDidClick(CVCellLayout* row, int tag) override;

private:
    void drawRow(int index, CVCellLayout* row);

    unsigned long _selectedIndex = 0;
    unsigned long _paneId = 0;
    bool _hasPictures = false;
    bool _goneBack = false;
    std::vector<std::string> _labels;
    std::vector<std::string> _pictures;
    std::vector<std::string> _items;
    CVPaneDelegate* _delegate = nullptr;
};
