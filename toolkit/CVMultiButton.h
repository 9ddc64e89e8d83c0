#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

// Told which segment of a multi button was touched.
class CVMultiButtonDelegate {
public:
    virtual void multiButtonAndDidIndex(engine::Ref* sender, int index) = 0;

protected:
    ~CVMultiButtonDelegate() = default;
};

// Segmented buttons: a row of toolkit buttons (texts, pictures or both),
// centred on the node's origin, optionally keeping one segment selected,
// reporting the touched segment. Segments are rebuilt on every selection;
// callers keep no pointer to one.
class CVMultiButton : public engine::Node {
public:
    static constexpr int kSegmentZOrder = 10;
    static constexpr float kSegmentScale = 0.9f;

    static CVMultiButton* createWithText(const std::vector<std::string>& texts, const engine::Size& size,
                                         bool sticky, float fontScale);
    static CVMultiButton* createWithImage(const std::vector<std::string>& images, const engine::Size& size,
                                          const engine::Size& imageSize, bool sticky);
    // The texts list is as long as the images list.
    static CVMultiButton* createWithBoth(const std::vector<std::string>& texts,
                                         const std::vector<std::string>& images, const engine::Size& size,
                                         bool sticky);
    bool initMultiButton(const std::vector<std::string>& texts, const std::vector<std::string>& images,
                         const engine::Size& size, const engine::Size& imageSize, bool sticky, float fontScale);

    // Rebuilds every segment, the given one selected when the selection is sticky (-1: none).
    void setButtonSelected(int index);
    // Acts as a touch of the segment.
    void buttonHit(int index);

    const engine::Size& getRowSize() const { return _rowSize; }
    size_t getItemCount() const { return _items.size(); }
    bool isSticky() const { return _sticky; }

    // Assigned by the creator; not retained.
    CVMultiButtonDelegate* delegate = nullptr;

private:
    float _fontScale = 1.0f;
    engine::Size _size;
    engine::Size _imageSize;
    engine::Size _rowSize;
    bool _hasImages = false;
    bool _sticky = false;
    std::vector<std::string> _texts;
    std::vector<std::string> _images;
    std::vector<std::string> _items;
};
