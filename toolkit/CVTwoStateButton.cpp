/*
 * Keeps two picture names and swaps the shown one when the selected state changes; it starts with
 * the off picture.
 */
#include "toolkit/CVTwoStateButton.h"

CVTwoStateButton* CVTwoStateButton::create(const std::string& offImage, const std::string& onImage) {
    return engine::createWith<CVTwoStateButton>(
        [&](CVTwoStateButton* button) { return button->initTwoState(offImage, onImage); });
}

bool CVTwoStateButton::initTwoState(const std::string& offImage, const std::string& onImage) {
    const engine::Color3B white = engine::Color3B::WHITE;
    if (!initButton("", offImage, engine::Size::ZERO, CV_BT_Type_ImageAlone, "", white, white, white, white, white)) {
        return false;
    }
    _offImage = offImage;
    _onImage = onImage;
    return true;
}

void CVTwoStateButton::setSelected(bool selected) {
    // The early return avoids setting the same picture again. It also relies on initTwoState
    // having shown the off picture, matching the initial false.
    if (selected == _twoStateSelected) return;
    _twoStateSelected = selected;
    doImage(selected ? _onImage : _offImage);
}
