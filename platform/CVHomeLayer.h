#pragma once

#include "platform/CVLayer.h"

// The home screen's base layer: a CVLayer with the other-apps button.
class CVHomeLayer : public CVLayer {
public:
    static constexpr int kMarketingButtonTag = 19900009;

    // (Re)builds the other-apps button (tag 19900009), only while online; the
    // home screen places it.
    void updateSimpleMarketingButton();
    // Called when a touch on the other-apps button ends; nothing here.
    virtual void doMarketing() {}
};
