#pragma once

#include <string>

#include "engine/ui/Layout.h"

namespace engine {
class Label;
}
class CVCellLayout;

// Receives the touches of clickable rows: the row and its cell id.
class CVCellProtocol {
public:
    virtual void tagDidClick(CVCellLayout* row, int tag) = 0;

protected:
    ~CVCellProtocol() = default;
};

// The kinds of table rows; any other value draws as kind 1.
enum CV_CellLayout_Type : int {
    CV_CellLayout_Type_Header = 0,
    CV_CellLayout_Type_Plain = 1,
    CV_CellLayout_Type_SmallGrey = 2,
    CV_CellLayout_Type_Button = 3,
    CV_CellLayout_Type_Plain2 = 4,
    CV_CellLayout_Type_Choice = 5,
    CV_CellLayout_Type_Chosen = 6,
    CV_CellLayout_Type_Selector = 7,
    CV_CellLayout_Type_Info = 8,
    CV_CellLayout_Type_NoTitle = 9,
};

// One row of a table: a fixed-size node with a coloured background, a title
// and, by its kind, a whole-row button (with a delegate) and a decorator at
// the right edge (check mark, empty circle, selector arrow, info icon).
class CVCellLayout : public engine::ui::Layout {
public:
    static constexpr int kBackgroundTag = 11250001;
    static constexpr int kRowButtonTag = 11250002;
    static constexpr int kTitleLabelTag = 11250003;
    static constexpr int kEmptyCircleTag = 11250004;
    static constexpr int kCheckMarkTag = 11250005;
    static constexpr int kSelectorTag = 11250006;
    static constexpr int kInfoTag = 11250007;
    static constexpr int kFrontZOrder = 40;
    static constexpr int kDecoratorZOrder = 10;
    static constexpr int kLabelZOrder = 20;

    ~CVCellLayout() override;

    static CVCellLayout* create(const engine::Size& size);
    bool initCellLayout(const engine::Size& size);

    // Set before updateCell: the row button is made there.
    void setDelegate(CVCellProtocol* delegate) { _delegate = delegate; }
    CVCellProtocol* getDelegate() const { return _delegate; }

    // The row's visible background in the cell's space (a little narrower
    // than the cell): what a control over the whole row covers.
    engine::Rect backgroundRect() const;

    // Draws the row; may be called again to change the title or the kind.
    virtual void updateCell(int cellId, const std::string& title, int kind);
    // Puts the title's left edge at twice the cell padding, moved by the offset.
    void changeLabelPosition(const engine::Vec2& offset);
    // A delegate is set and the kind is 3, 5 or 7.
    bool isButton() const;

    const std::string& getTitle() const { return _title; }
    int getCellId() const { return _cellId; }
    int getKind() const { return _kind; }
    engine::Label* getLabel() const { return _label; }

private:
    void updateBackground(const engine::Color3B& color, const engine::Size& size);
    void updateRowButton(const engine::Size& backgroundSize);
    void updateDecorators();
    void updateLabel(const engine::Color3B& color, float scale);
    void addDecorator(int tag, const std::string& picture, bool tinted);
    float titleFontSize();

    engine::Label* _label = nullptr;  // retained
    int _cellId = -1;
    std::string _title;
    int _kind = CV_CellLayout_Type_Plain;
    CVCellProtocol* _delegate = nullptr;
    // The font size the letter-count rule started from and the one it set,
    // so that drawing the row again does not shrink the title twice.
    float _baseFontSize = 0.0f;
    float _appliedFontSize = 0.0f;
};
