#include "menus/AbstractTracingMenuView.h"

#include "model/TracingModel.h"

AbstractTracingMenuView* AbstractTracingMenuView::create(PX_ViewType viewType) {
    return engine::createWith<AbstractTracingMenuView>(
        [&](AbstractTracingMenuView* menu) { return menu->initWithViewType(viewType); });
}

bool AbstractTracingMenuView::initWithViewType(PX_ViewType viewType) {
    if (!engine::Node::init()) return false;
    _viewType = viewType;
    return true;
}

void AbstractTracingMenuView::updateTracingLayerSettingsFromModel() {
    TracingModel* model = TracingModel::shared();
    model->setCurrentViewType(_viewType);
    model->updateTracingLayerSettingsFromModel();
}
