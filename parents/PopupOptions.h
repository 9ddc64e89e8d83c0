#pragma once

#include "parents/PopupTable.h"

#include <vector>

namespace engine::ui {
class Slider;
}

// The tracing-options popup of the tracing layer: size, difficulty, ink
// style, line colour (pen only), three switches, the demonstration speed, a
// help page and the dialog's child lock ("LockTracingSettings"). Every change
// goes to the app model at once.
class PopupOptions : public PopupTable {
public:
    // The rows with the pen style; the particle style has no line-colour row.
    enum Item { kSize, kDifficulty, kStyle, kLineColor, kStops, kOnModel, kShowModel, kSpeed, kSpacer, kHelp, kLock,
                kItemCount };
    static constexpr int kSwatchTag = 636011;
    static constexpr int kParticleType = 5;
    static constexpr int kPenType = 3;

    static PopupOptions* createAt(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                  const std::string& title, bool gate);

    void rebuildIndex() override;
    bool isHeaderAtIndex(long index) override { return itemAt(index) == kSpacer; }
    // The item shown in a row, and the row of an item (-1 when it is not shown).
    int itemAt(long row) const;
    int rowOf(int item) const;

    void tagDidClick(CVCellLayout* cell, int row) override;
    void multiButtonAndDidIndex(engine::Ref* sender, int index) override;
    void selectorPaneDid(unsigned long row, unsigned long index) override;
    void checkBoxEvent(engine::ui::CheckBox* box) override;
    void sliderEvent(engine::ui::Slider* slider, bool released);
    void loadColorChildPaneWithFatherRow(int row);

    // The stored speed for a slider percent (60 to 2000), and the percent a speed shows.
    static float speedForPercent(int percent);
    static int percentForSpeed(float speed);
    static float sliderWidthForLanguage(int language);

protected:
    void fillRow(int row, CVCellLayout* cell) override;

private:
    void addPictures(CVCellLayout* cell, int row, const std::vector<std::string>& pictures, int selected);
    void addSwatch(CVCellLayout* cell);
    void fitTitleBeforeSlider(CVCellLayout* cell, int row);
    void addSpeedSlider(CVCellLayout* cell, int row);

    bool _withLineColor = true;
};
