#pragma once

#include <string>
#include <vector>

#include "model/ModelTypes.h"
#include "toolkit/CVScrollNode.h"

// The first-launch handwriting-style chooser: a welcome header, rows of three
// picture buttons (one per style) and a note that the style can be changed
// later. Touching a picture sets the style, marks the choice and closes the
// host panel.
class FontChooser : public CVScrollNode {
public:
    static constexpr int kButtonsPerRow = 3;
    static constexpr int kButtonZOrder = 10;
    static constexpr int kWelcomeZOrder = 200;

    static FontChooser* createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                   const std::string& title, bool gate);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate);

    void onCVEnter() override;
    void dismiss() override;
    void rebuildIndex() override;
    void rebuildScrollView() override;
    float heightForRowAtIndex(long row) override;
    bool isFooterAtIndex(long row) override { return row == _footerRow; }
    bool isHeaderAtIndex(long row) override { return row == _headerRow; }

    // The picture of a tag; tags outside the table show the ZB cursive picture.
    static std::string buttonPngForTag(int tag);
    // The style of a tag, or -1 for a tag outside the table.
    static int styleForTag(int tag);
    void fontSelected(int tag);

    bool isStyleChosen() const { return _styleChosen; }
    const std::vector<int>& getButtonTags() const { return _buttonTags; }
    void setButtonTags(const std::vector<int>& tags) { _buttonTags = tags; }
    int buttonRows() const;

private:
    void drawHeader(CVCellLayout* row);
    void drawButtons(int row, CVCellLayout* cell);

    long _headerRow = 0;
    long _footerRow = 0;
    int _buttonsPerRow = kButtonsPerRow;
    bool _styleChosen = false;
    std::vector<int> _buttonTags;
};
