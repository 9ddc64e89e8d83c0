#pragma once

#include <string>

#include "toolkit/CVButton.h"

// A picture toggle: shows its off or its on picture.
class CVTwoStateButton : public CVButton {
public:
    static CVTwoStateButton* create(const std::string& offImage, const std::string& onImage);
    bool initTwoState(const std::string& offImage, const std::string& onImage);

    // Nothing when the state is unchanged; otherwise shows the on or off picture.
    void setSelected(bool selected);
    bool isTwoStateSelected() const { return _twoStateSelected; }

private:
    bool _twoStateSelected = false;
    std::string _offImage;
    std::string _onImage;
};
