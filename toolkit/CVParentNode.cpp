/*
 * Runs a multiplication gate: two random factors are drawn, their product is kept as the answer,
 * and a keypad collects digits until there are enough to compare. initIHM draws the question
 * before it builds the three areas, because the labels show the factors. A key press goes through
 * didAddFigure or didErase into resultUpdated, which refreshes the answer label and then waits,
 * reports success or draws a new question. Labels are looked up by tag at each use, so a rebuild
 * leaves no stale pointer behind.
 */
#include "toolkit/CVParentNode.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVTouch.h"

namespace {

constexpr const char* kRequestKey = "Answer the question to continue.";
constexpr const char* kEraseKey = "erase";

// One function object shared by all gates, built on first use and returned by reference so that
// setHardCheckSource can replace it.
std::function<bool()>& hardCheckSource() {
    static std::function<bool()> source;
    return source;
}

CVLayerColor* transparentArea(const engine::Size& size) {
    return CVLayerColor::create(engine::Color4B(255, 255, 255, 0), size.width, size.height);
}

engine::Label* systemLabel(const std::string& text, float fontSize, const engine::Color3B& color) {
    engine::Label* label = CVHelp::createSysLabel(text);
    if (!label) return nullptr;
    label->setSystemFontSize(fontSize);
    label->setTextColor(engine::Color4B(color, 255));
    return label;
}

int digitCount(int value) { return static_cast<int>(std::to_string(value).size()); }

// Digits of the keypad rows from the top, for 3 x 4 and 4 x 3.
const std::vector<std::vector<int>>& keypadRows(bool wide) {
    // The last row of each layout leaves two cells free, which addNumpad fills with the erase key.
    static const std::vector<std::vector<int>> tall{{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0}};
    static const std::vector<std::vector<int>> flat{{6, 7, 8, 9}, {2, 3, 4, 5}, {0, 1}};
    return wide ? flat : tall;
}

}  // namespace

CVParentNode* CVParentNode::create(CVParentNodeDelegate* delegate, const engine::Size& size,
                                   const engine::Color3B& mainColor, const engine::Color3B& secondColor, bool flag) {
    return engine::createWith<CVParentNode>([&](CVParentNode* node) {
        return node->initParentNode(delegate, size, mainColor, secondColor, flag);
    });
}

bool CVParentNode::initParentNode(CVParentNodeDelegate* delegate, const engine::Size& size,
                                  const engine::Color3B& mainColor, const engine::Color3B& secondColor, bool flag) {
    if (!engine::Node::init()) return false;
    _delegate = delegate;
    _mainColor = mainColor;
    _secondColor = secondColor;
    _flag = flag;
    // A square size counts as landscape. This and the content size are set before initIHM, because
    // the area split and the keypad shape depend on them.
    _portrait = size.width < size.height;
    setContentSize(size);
    initIHM();
    return true;
}

void CVParentNode::setHardCheckSource(std::function<bool()> source) { hardCheckSource() = std::move(source); }

bool CVParentNode::isHardCheck() {
    const auto& source = hardCheckSource();
    return source ? source() : AppMapper::isHardParentCheck();
}

int CVParentNode::factorForRandom(int64_t r, bool hard) {
    const int low = hard ? 6 : 3;
    const int span = hard ? 10 : 3;
    // Scales r to the range from 0 to 1; the cast below then drops the fraction. For r = 2^30 the
    // unit is 0.5, so easy gives 3 + 3 * 0.5 = 4.5, cut to 4, and hard gives 6 + 10 * 0.5 = 11.
    const float unit = static_cast<float>(static_cast<double>(r) * (1.0 / 2147483648.0));
    const int factor = static_cast<int>(static_cast<float>(low) + static_cast<float>(span) * unit);
    // r * 2^-31 may round up to 1 in single precision, and r may come from a
    // generator of another range: the factor always stays in its range.
    return std::clamp(factor, low, low + span - 1);
}

void CVParentNode::newQuestion() {
    _typed.clear();
    // Read again for each question, so a changed setting takes effect with the next one.
    const bool hard = isHardCheck();
    _firstFactor = factorForRandom(engine::randomInt31(), hard);
    _secondFactor = factorForRandom(engine::randomInt31(), hard);
    // No question multiplies by 10.
    if (_firstFactor == 10) _firstFactor = 9;
    // The two replacements differ, so a draw of 10 and 10 becomes 9 x 8 = 72. The answer lies
    // between 9 and 25 when easy and between 36 and 225 when hard, so it has one to three digits.
    if (_secondFactor == 10) _secondFactor = 8;
    _answer = _firstFactor * _secondFactor;
}

bool CVParentNode::isWideKeypad() const { return !_portrait && CVDevice::shared()->isBitStretched(); }

void CVParentNode::initIHM() {
    newQuestion();
    // Removing the old areas first lets initIHM run again without stacking a second keypad over
    // the first.
    for (int tag : {kTitleAreaTag, kKeypadAreaTag, kTextAreaTag}) removeChildByTag(tag, true);

    const float w = _contentSize.width;
    const float h = _contentSize.height;
    const float t = _portrait ? 0.17f : 0.1f;
    CVLayerColor* title = transparentArea(engine::Size(w, t * h));
    // The title takes the share t of the height and the other two areas split the rest, one above
    // the other in portrait and side by side otherwise. For a portrait height of 1000 the title
    // gets 170, the keypad and the question 415 each.
    engine::Size partSize = _portrait ? engine::Size(w, (1 - t) * h / 2) : engine::Size(w / 2, (1 - t) * h);
    CVLayerColor* keypad = transparentArea(partSize);
    CVLayerColor* text = transparentArea(partSize);
    if (!title || !keypad || !text) return;
    title->setPosition(0, h - t * h);
    keypad->setPosition(0, 0);
    text->setPosition(_portrait ? engine::Vec2(0, (1 - t) * h / 2) : engine::Vec2(w / 2, 0));
    addChild(title, 1, kTitleAreaTag);
    addChild(keypad, 1, kKeypadAreaTag);
    addChild(text, 1, kTextAreaTag);

    addTitle(title);
    addNumpad(keypad);
    addText(text);
}

void CVParentNode::addTitle(engine::Node* area) {
    if (!area) return;
    const engine::Size& size = area->getContentSize();
    engine::Label* label = systemLabel(CVLocalization::getString(kRequestKey, ""),
                                       1.1f * CVDevice::shared()->getFontSize(), engine::Color3B::BLACK);
    if (!label) return;
    // The width is set before the position, because wrapping decides the label height used there.
    // With the top centre as anchor, a label 40 high in an area 100 high has its top at 70 and
    // fills 30 to 70.
    label->setMaxLineWidth(size.width);
    label->setWidth(size.width);
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    label->setPosition(size.width / 2, size.height / 2 + label->getContentSize().height / 2);
    area->addChild(label, 40);
}

void CVParentNode::addNumpad(engine::Node* area) {
    if (!area) return;
    CVDevice* device = CVDevice::shared();
    const engine::Size& size = area->getContentSize();

    // Key colours: the default scheme for the main colour, else the gate's own colours.
    const bool defaultColors = _mainColor == CV_MAIN_UI_COLOR;
    const engine::Color3B white = engine::Color3B::WHITE;
    const engine::Color3B normalBack = defaultColors ? white : _mainColor;
    const engine::Color3B pressedBack = defaultColors ? white : _secondColor;
    const engine::Color3B selectedBack = defaultColors ? white : CVBT_SELECTED_BACK_COLOR;
    const engine::Color3B pressedLabel = defaultColors ? white : _mainColor;

    const bool wide = isWideKeypad();
    const bool stretched = device->isBitStretched();
    const float m = stretched ? 0.4f * device->getPadding() : device->getPadding();
    const engine::Size room = _portrait ? engine::Size(size.width, size.height - 2 * m)
                                        : engine::Size(size.width - 2 * m, size.height - 2 * m);
    const float g = device->getParentControlButtonSpace();
    const float inch = device->oneInchPixelValue();
    // v is the side of a square key: the largest that fits both rows and columns with gaps of g,
    // but at most one inch. For a tall pad in a 400 x 500 room with g = 10, the height allows (500
    // - 30) / 4 = 117.5 and the width (400 - 20) / 3 = 126.7, so v is 117.5 if an inch is longer.
    const float v = wide ? std::min({(room.height - 2 * g) / 3, (room.width - 3 * g) / 4, inch})
                         : std::min({(room.height - 3 * g) / 4, (room.width - 2 * g) / 3, inch});
    const float pitch = g + v;
    const int columns = wide ? 4 : 3;
    const int rows = wide ? 3 : 4;
    const engine::Size padSize((columns - 1) * g + columns * v, (rows - 1) * g + rows * v);

    CVLayerColor* pad = transparentArea(padSize);
    if (!pad) return;
    if (_portrait) {
        pad->setPosition(size.width / 2 - padSize.width / 2, m);
    } else {
        pad->setPosition(size.width - padSize.width - m, size.height / 2 - padSize.height / 2);
    }

    auto cellCentre = [&](int column, int row) {
        // Row 0 is the top row while y grows upwards, so the row offset is subtracted.
        return engine::Vec2(v / 2 + column * pitch, padSize.height - v / 2 - row * pitch);
    };
    auto makeKey = [&](const std::string& title, const engine::Size& keySize) {
        CVButton* key = CVButton::buttonWithTitleSizeAndColors(title, keySize, normalBack, pressedBack, selectedBack,
                                                               white, pressedLabel);
        if (key) key->setScaleType(CV_BT_ScaleType_None);
        return key;
    };

    const auto& layout = keypadRows(wide);
    for (size_t row = 0; row < layout.size(); ++row) {
        for (size_t column = 0; column < layout[row].size(); ++column) {
            const int digit = layout[row][column];
            CVButton* key = makeKey(engine::format("%i", digit), engine::Size(v, v));
            if (!key) continue;
            key->setPosition(cellCentre(static_cast<int>(column), static_cast<int>(row)));
            // The digit is captured by value, as the loop variable is gone when the key is
            // touched. It is also the child tag, 0 to 9, and kEraseKeyTag follows with 10, so the
            // tags in the pad stay unique.
            cvOnTouchEnded(key, this, [this, digit] { didAddFigure(digit); });
            pad->addChild(key, 10, digit);
        }
    }

    const int bottomRow = rows - 1;
    const int lastColumn = static_cast<int>(layout[bottomRow].size()) - 1;
    // Two keys and one gap wide, to fill the free cells after the last digit. With g = 10 and v =
    // 100 the key is 210 wide and its centre lies 220 - 52.5 = 167.5 to the right of the last
    // digit's centre, which leaves 12.5 between the two keys.
    const engine::Size eraseSize(g + 2 * v, v);
    CVButton* erase = makeKey(CVLocalization::getString(kEraseKey, ""), eraseSize);
    if (erase) {
        const engine::Vec2 last = cellCentre(lastColumn, bottomRow);
        erase->setPosition(last.x + 2 * pitch - eraseSize.width / 4, last.y);
        cvOnTouchEnded(erase, this, [this] { didErase(); });
        pad->addChild(erase, 10, kEraseKeyTag);
    }
    area->addChild(pad, 400);
}

void CVParentNode::addText(engine::Node* area) {
    if (!area) return;
    CVDevice* device = CVDevice::shared();
    const engine::Size& size = area->getContentSize();
    const engine::Color3B answerColor = _mainColor == CV_MAIN_UI_COLOR ? CV_ALMOSTDARK_COLOR : _mainColor;
    const float f = device->isBitStretched() ? 0.8f * device->getFontSize() : device->getFontSize();

    CVLayerColor* panel = transparentArea(size);
    if (!panel) return;
    panel->setPosition(0, 0);
    area->addChild(panel, 400, kQuestionPanelTag);

    engine::Label* question =
        systemLabel(engine::format("%i x %i", _firstFactor, _secondFactor), 3.1f * f, engine::Color3B::BLACK);
    engine::Label* equals = systemLabel("=", 3.1f * f, engine::Color3B::BLACK);
    engine::Label* answer = systemLabel("?", 3.2f * f, answerColor);
    // stackLabels dereferences each label, so all three must exist before they are placed.
    if (!question || !equals || !answer) return;
    panel->addChild(question, 2, kQuestionLabelTag);
    panel->addChild(equals, 2);
    panel->addChild(answer, 2, kAnswerLabelTag);
    stackLabels({question, equals, answer}, {0.7f, 0.5f, 0.25f}, size);
}

void CVParentNode::stackLabels(const std::vector<engine::Label*>& labels, const std::vector<float>& heights,
                               const engine::Size& size) {
    for (size_t i = 0; i < labels.size(); ++i) labels[i]->setPosition(0.5f * size.width, heights[i] * size.height);
    // Tells whether the wished places work: at least kLabelGap between neighbours, and the first
    // and last label inside the area. The list must run from top to bottom and must not be empty.
    auto clear = [&] {
        for (size_t i = 0; i + 1 < labels.size(); ++i) {
            const engine::Rect upper = labels[i]->getBoundingBox();
            const engine::Rect lower = labels[i + 1]->getBoundingBox();
            if (upper.getMinY() < lower.getMaxY() + kLabelGap) return false;
        }
        return labels.front()->getBoundingBox().getMaxY() <= size.height &&
               labels.back()->getBoundingBox().getMinY() >= 0;
    };
    if (clear()) return;
    // A low area (the play-mode popup): the lines are spread evenly, smaller when they must.
    float total = 0;
    for (engine::Label* label : labels) total += label->getContentSize().height;
    const float room = size.height - kLabelGap * static_cast<float>(labels.size() + 1);
    // Shrinks the labels only when they do not fit with kLabelGap around each. Three labels of 40
    // in a height of 100 need 120, but the room is 100 - 4 * 4 = 84, so the scale is 0.7, the gap
    // is 4 and the centres land at 82, 50 and 18.
    const float scale = total > room && total > 0 ? std::max(room, 0.0f) / total : 1.0f;
    const float gap = (size.height - total * scale) / static_cast<float>(labels.size() + 1);
    float top = size.height - gap;
    for (engine::Label* label : labels) {
        const float height = label->getContentSize().height * scale;
        label->setScale(scale);
        label->setPosition(0.5f * size.width, top - height / 2);
        top -= height + gap;
    }
}

engine::Label* CVParentNode::answerLabel() const {
    engine::Node* area = getChildByTag(kTextAreaTag);
    engine::Node* panel = area ? area->getChildByTag(kQuestionPanelTag) : nullptr;
    return panel ? dynamic_cast<engine::Label*>(panel->getChildByTag(kAnswerLabelTag)) : nullptr;
}

engine::Label* CVParentNode::questionLabel() const {
    engine::Node* area = getChildByTag(kTextAreaTag);
    engine::Node* panel = area ? area->getChildByTag(kQuestionPanelTag) : nullptr;
    return panel ? dynamic_cast<engine::Label*>(panel->getChildByTag(kQuestionLabelTag)) : nullptr;
}

void CVParentNode::showQuestion() {
    if (engine::Label* question = questionLabel()) {
        question->setString(engine::format("%i x %i", _firstFactor, _secondFactor));
    }
    if (engine::Label* answer = answerLabel()) answer->setString(_typed.empty() ? "?" : _typed);
}

void CVParentNode::didAddFigure(int digit) {
    // Input stops after success, so the delegate is not told twice. The digit limit also keeps the
    // number within int, since 99999999 is below 2^31.
    if (_solved || static_cast<int>(_typed.size()) >= kMaxTypedDigits) return;
    _typed += engine::format("%i", digit);
    resultUpdated();
}

void CVParentNode::didErase() {
    if (_solved || _typed.empty()) return;
    _typed.pop_back();
    resultUpdated();
}

void CVParentNode::resultUpdated() {
    engine::Label* answer = answerLabel();
    if (!answer) return;
    answer->setString(_typed.empty() ? "?" : _typed);
    // Leading zeros count as digits: for the answer 12, typing 0 and then 1 completes two digits,
    // compares 1 with 12 and leads to a new question.
    if (static_cast<int>(_typed.size()) < digitCount(_answer)) return;

    if (FromString<int>(_typed) == _answer) {
        // Set before the delegate is called, because this gate may be gone afterwards.
        _solved = true;
        // The delegate usually removes this gate: nothing may follow the call.
        if (_delegate) _delegate->didParentControlSuccess();
        return;
    }
    newQuestion();
    showQuestion();
}

void CVParentNode::hideAll(float duration) {
    // Covers the areas, then the title label, the pad and the question panel inside them. Keys and
    // question labels lie one level deeper and get no action of their own.
    for (engine::Node* child : getChildren()) {
        child->runAction(engine::FadeTo::create(duration, 0));
        for (engine::Node* grandChild : child->getChildren()) {
            grandChild->runAction(engine::FadeTo::create(duration, 0));
        }
    }
}
