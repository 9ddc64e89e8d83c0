#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

class aResult;

// A step with the earlier steps of the same item (for the history views).
// The step itself is kept alive too, so the holder never sees it freed.
class CVResultHistory : public engine::Ref {
public:
    static CVResultHistory* createWithHistory(aResult* result, const engine::Vector<aResult*>& history);
    ~CVResultHistory() override;
    bool initWithHistory(aResult* result, const engine::Vector<aResult*>& history);

    aResult* getResult() const { return _result; }
    const engine::Vector<aResult*>& getHistory() const { return _history; }

private:
    CVResultHistory() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);

    aResult* _result = nullptr;  // retained
    engine::Vector<aResult*> _history;
};
