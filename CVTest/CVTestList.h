#pragma once

#include <string>
#include <vector>

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVScrollNode.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

// A list of 50 items drawn with a small pool of item widgets that move from
// one end to the other as the list scrolls.
class CVTestList : public CVScrollNode, public CVCellProtocol {
public:
    static constexpr int kTotalCount = 50;
    static constexpr float kItemMargin = 4.0f;

    static CVTestList* createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                  const std::string& title, bool gate);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate);

    void rebuildScrollView() override;
    void update(float dt) override;
    void tagDidClick(CVCellLayout* /*row*/, int /*tag*/) override {}

    int getSpawnCount() const { return _spawnCount; }
    const std::vector<std::string>& getItemNames() const { return _itemNames; }

    // The handlers of the list's events: they only log.
    static void selectedItemEvent(engine::ui::Widget* item, int event);
    static void scrollEvent(int event);

private:
    engine::ui::Widget* makeItemTemplate(float width) const;
    engine::ui::ListView* listView();

    int _spawnCount = 10;
    int _totalCount = kTotalCount;
    float _bufferZone = 150.0f;
    float _itemTemplateHeight = 0.0f;
    float _updateInterval = 1.0f / 24.0f;
    float _updateTimer = 0.0f;
    float _lastContentPosY = 0.0f;
    float _reuseItemOffset = 0.0f;
    std::vector<std::string> _itemNames;
};
