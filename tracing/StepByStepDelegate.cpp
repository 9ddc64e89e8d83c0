#include "tracing/StepByStepDelegate.h"

#include "tracing/TracingLayer.h"

StepByStepDelegate* StepByStepDelegate::createWithTracingLayer(TracingLayer* layer) {
    return engine::createWith<StepByStepDelegate>(
        [&](StepByStepDelegate* delegate) { return delegate->initWithTracingLayer(layer); });
}

bool StepByStepDelegate::initWithTracingLayer(TracingLayer* layer) {
    _layer = layer;
    return layer != nullptr;
}

void StepByStepDelegate::forcedFinishGame() {
    if (_layer) _layer->doReset();
}

void StepByStepDelegate::saveInReports() {
    if (_layer) _layer->fileTracingRecord(_layer->getResultName(), _layer->userPointsAsResultString(), "StepbyStepMode");
}
