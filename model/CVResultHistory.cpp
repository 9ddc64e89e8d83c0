/*
 * Pairs a result, which may be null, with a list of others and holds one reference to it from init
 * to destruction.
 */
#include "model/CVResultHistory.h"

#include "reports/aResult.h"

CVResultHistory* CVResultHistory::createWithHistory(aResult* result, const engine::Vector<aResult*>& history) {
    return engine::createWith<CVResultHistory>(
        [&](CVResultHistory* object) { return object->initWithHistory(result, history); });
}

CVResultHistory::~CVResultHistory() {
    if (_result) _result->release();
}

bool CVResultHistory::initWithHistory(aResult* result, const engine::Vector<aResult*>& history) {
    // Retained before the old one is released, so passing the result already held cannot free it
    // in between.
    if (result) result->retain();
    if (_result) _result->release();
    _result = result;
    _history = history;
    return true;
}
