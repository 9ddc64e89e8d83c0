#pragma once

#include <utility>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

// Runs `action` when a touch ends on the widget (began, moved and cancelled do
// nothing). The owner, usually the node that holds the widget, is kept alive
// while the action runs, so the action may remove or rebuild the widget and
// its owner; the action is copied before it runs, so replacing the widget's
// callback from inside it is safe too.
template <class Action>
void cvOnTouchEnded(engine::ui::Widget* widget, engine::Ref* owner, Action action) {
    if (!widget) return;
    widget->addTouchEventListener(
        [owner, action = std::move(action)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            engine::RefPtr<engine::Ref> keep(owner);
            Action run = action;
            run();
        });
}
