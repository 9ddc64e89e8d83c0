#pragma once

#include <string>

#include "engine/base/Vector.h"
#include "engine/ui/Slider.h"
#include "reports/ReportsTable.h"
#include "toolkit/CVCellLayout.h"

class ActivityResult;

// One record in detail: every step of a five-step record, or a free tracing
// followed by up to 10 earlier tracings of the same item, each an
// ActivityPathNode; a slider sets the replay speed.
class ActivityResultViewNode : public ReportsTable, public CVCellProtocol {
public:
    static constexpr int kSliderTag = 636003;
    static constexpr long kNoRow = 999999;

    static ActivityResultViewNode* create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                          const std::string& title, bool gate, ActivityResult* record);
    bool initActResView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                        const std::string& title, bool gate, ActivityResult* record);
    ~ActivityResultViewNode() override;

    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long row) override;
    bool isFooterAtIndex(long row) override { return row == _footerRow; }
    float heightForRowAtIndex(long row) override;
    void tagDidClick(CVCellLayout*, int) override {}
    bool isTableEmpty() const;
    bool isHistoryEmpty() const;

    void sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType event);
    // The slider's percent for a stored speed and the speed for a percent.
    static int percentForSpeed(float speed);
    static float speedForPercent(int percent);

    size_t getHistoryCount() const { return _history.size(); }

private:
    static constexpr long kFirstSpacer = 0;
    static constexpr long kSpeedRow = 1;
    static constexpr long kSecondSpacer = 2;

    void fillRow(int index, CVCellLayout* row);
    void addSpeedSlider(CVCellLayout* row);

    long _emptyRow = kNoRow;
    long _ownRow = kNoRow;
    long _historyHeaderRow = kNoRow;
    long _footerRow = 4;
    ActivityResult* _record = nullptr;  // retained
    engine::Vector<ActivityResult*> _history;
    bool _fiveStep = false;
};
