/*
 * Builds a row of toolkit buttons from a list of texts, pictures or both, and reports touches by
 * index. The factories store their lists through initMultiButton, and setButtonSelected then
 * creates the segments and centres them on the origin. A touch goes through buttonHit, which in a
 * sticky row rebuilds the segments with the new choice before telling the delegate.
 */
#include "toolkit/CVMultiButton.h"

#include "platform/CVDevice.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVTouch.h"

namespace {

// Shared by the three factories; an empty list is what tells initMultiButton and setButtonSelected
// which kind of segment to make.
CVMultiButton* makeRow(const std::vector<std::string>& texts, const std::vector<std::string>& images,
                       const engine::Size& size, const engine::Size& imageSize, bool sticky, float fontScale) {
    return engine::createWith<CVMultiButton>([&](CVMultiButton* row) {
        return row->initMultiButton(texts, images, size, imageSize, sticky, fontScale);
    });
}

}  // namespace

CVMultiButton* CVMultiButton::createWithText(const std::vector<std::string>& texts, const engine::Size& size,
                                             bool sticky, float fontScale) {
    return makeRow(texts, {}, size, engine::Size::ZERO, sticky, fontScale);
}

CVMultiButton* CVMultiButton::createWithImage(const std::vector<std::string>& images, const engine::Size& size,
                                              const engine::Size& imageSize, bool sticky) {
    // The font scale has no effect here, since it is applied only to segments made from text
    // alone.
    return makeRow({}, images, size, imageSize, sticky, 1.6f);
}

CVMultiButton* CVMultiButton::createWithBoth(const std::vector<std::string>& texts,
                                             const std::vector<std::string>& images, const engine::Size& size,
                                             bool sticky) {
    return makeRow(texts, images, size, engine::Size::ZERO, sticky, 1.6f);
}

bool CVMultiButton::initMultiButton(const std::vector<std::string>& texts, const std::vector<std::string>& images,
                                    const engine::Size& size, const engine::Size& imageSize, bool sticky,
                                    float fontScale) {
    if (!engine::Node::init()) return false;
    _texts = texts;
    _images = images;
    _size = size;
    _imageSize = imageSize;
    // A zero height means the row's height. A text row of size 300 by 40 thus asks for buttons of
    // 0 by 40, because _imageSize is also passed for text segments.
    if (_imageSize.height == 0) _imageSize.height = size.height;
    _sticky = sticky;
    _fontScale = fontScale;
    _hasImages = !images.empty();
    // This list decides how many segments there are; when both lists are given, the pictures do.
    _items = _hasImages ? images : texts;
    // Builds the first set of segments; -1 matches no tag, so none starts selected.
    setButtonSelected(-1);
    return true;
}

void CVMultiButton::setButtonSelected(int index) {
    CVDevice* device = CVDevice::shared();
    const float spacer = device->getButtonSpacer();
    removeAllChildrenWithCleanup(true);

    std::vector<CVButton*> segments;
    float total = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        CVButton* segment = nullptr;
        if (_hasImages && _texts.empty()) {
            segment = CVButton::createWithImage(_items[i], _imageSize, CV_BT_Type_Grey);
        } else if (_hasImages) {
            // A texts list shorter than the pictures leaves the remaining segments with an empty
            // title instead of reading past its end.
            const std::string text = i < _texts.size() ? _texts[i] : std::string();
            segment = CVButton::createWithTitleAndImage(text, _items[i], engine::Size(0, 0.8f * _size.height),
                                                        CV_BT_Type_GreyImageLeft);
        } else {
            segment = CVButton::buttonWithTitleAndSize(_items[i], _imageSize, CV_BT_Type_Grey);
            if (segment) segment->setFontSize(_fontScale * device->getFontSize());
        }
        // A segment that could not be made is left out, but the others keep their list index as
        // tag, so reported indexes still match the lists.
        if (!segment) continue;
        const int tag = static_cast<int>(i);
        cvOnTouchEnded(segment, this, [this, tag] { buttonHit(tag); });
        segment->setScale(kSegmentScale);
        segment->setSelected(_sticky && tag == index);
        addChild(segment, kSegmentZOrder, tag);
        if (!segments.empty()) total += spacer;
        total += segment->getContentSize().width;
        segments.push_back(segment);
    }
    // The sum covers the segments made and the spacers between them, without one at either end.
    _rowSize = engine::Size(total, _size.height);
    setContentSize(_rowSize);

    // x runs from the row's left edge, and subtracting half the total centres the row. Widths 100
    // and 60 with a spacer of 10 total 170, so the centres land at -35 and 55.
    float x = 0;
    for (CVButton* segment : segments) {
        const float width = segment->getContentSize().width;
        segment->setPosition(x + width / 2 - total / 2, 0);
        x += width + spacer;
    }
}

void CVMultiButton::buttonHit(int index) {
    // The delegate may drop its reference to the row while handling the touch; this one keeps the
    // row alive until the method returns.
    engine::RefPtr<CVMultiButton> keep(this);
    if (_sticky) setButtonSelected(index);
    if (delegate) delegate->multiButtonAndDidIndex(this, index);
}
