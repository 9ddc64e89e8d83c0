#pragma once

#include <string>

#include "engine/scene/Node.h"

class ActivityResult;

// The content of one row of the activity list: the item's name in a column,
// the mode and the overview after it, the date and hour at the right.
class ActivityCellNode : public engine::Node {
public:
    static ActivityCellNode* create(ActivityResult* record, const engine::Size& size);
    bool initActCellNode(ActivityResult* record, const engine::Size& size);
    ~ActivityCellNode() override;

    static std::string getTextForMode(const std::string& mode);
    // The overview cut at the limit of letters with "..." added.
    static std::string shortOverview(const std::string& overview, int limit);

    const std::string& getOverviewText() const { return _overview; }
    const std::string& getModeText() const { return _modeText; }

private:
    ActivityResult* _record = nullptr;  // retained
    std::string _modeText, _date, _hour, _overview;
};
