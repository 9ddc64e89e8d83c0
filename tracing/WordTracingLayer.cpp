#include "tracing/WordTracingLayer.h"

#include <algorithm>

#include "model/TracingModel.h"
#include "platform/CVHelp.h"

WordTracingLayer* WordTracingLayer::create() { return engine::createDefault<WordTracingLayer>(); }

bool WordTracingLayer::init() { return TracingLayer::init(); }

void WordTracingLayer::startWithWord(const std::string& word) {
    _currentWord = word;
    _currentLetter = word;
    TracingModel::shared()->wordLetterCount = std::max(1, CVHelp::numberOfLetter(word));
    resetAndStartTracing();
}

float WordTracingLayer::getLetterTracingSpeed() const { return TracingModel::shared()->getModelLetterTracingSpeed(); }

float WordTracingLayer::getLineSize() {
    TracingModel* model = TracingModel::shared();
    const float width = model->getNotWordLineSize();
    if (!model->isWordsMenu()) return width;
    const float letters = static_cast<float>(CVHelp::numberOfLetter(_currentWord));
    return std::clamp(width * 0.6f * (1.0f - letters / 20.0f), 1.5f, 20.0f);
}

void WordTracingLayer::resetAndStartTracing() {
    TracingLayer::resetAndStartTracing();
    ++_tracingStarts;
}

void WordTracingLayer::sayLetter() {}
