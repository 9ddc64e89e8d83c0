#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// Told once the parental gate has been answered correctly.
class CVParentNodeDelegate {
public:
    virtual void didParentControlSuccess() = 0;

protected:
    ~CVParentNodeDelegate() = default;
};

// The parental gate: asks for the product of two random numbers and offers a
// numeric keypad. The typed number is judged once it has as many digits as
// the answer: the right product tells the delegate (once); a wrong one clears
// the field and asks a new question.
class CVParentNode : public engine::Node {
public:
    static constexpr int kTitleAreaTag = 100;
    static constexpr int kKeypadAreaTag = 101;
    static constexpr int kTextAreaTag = 102;
    static constexpr int kQuestionPanelTag = 1002;
    static constexpr int kAnswerLabelTag = 123;
    static constexpr int kQuestionLabelTag = 121;
    static constexpr int kEraseKeyTag = 10;
    static constexpr int kMaxTypedDigits = 8;

    static CVParentNode* create(CVParentNodeDelegate* delegate, const engine::Size& size,
                                const engine::Color3B& mainColor, const engine::Color3B& secondColor, bool flag);
    bool initParentNode(CVParentNodeDelegate* delegate, const engine::Size& size, const engine::Color3B& mainColor,
                        const engine::Color3B& secondColor, bool flag);

    // Draws a new question and builds the title, keypad and question areas.
    void initIHM();
    void addTitle(engine::Node* area);
    void addNumpad(engine::Node* area);
    void addText(engine::Node* area);

    void didAddFigure(int digit);
    void didErase();
    // Shows the typed digits and judges them once they are complete.
    void resultUpdated();
    // Fades every child and grandchild to 0 over the duration.
    void hideAll(float duration);

    int getFirstFactor() const { return _firstFactor; }
    int getSecondFactor() const { return _secondFactor; }
    int getAnswer() const { return _answer; }
    const std::string& getTyped() const { return _typed; }
    bool isPortrait() const { return _portrait; }
    bool isSolved() const { return _solved; }
    // Whether the keypad has 4 columns and 3 rows (a wide, stretched screen).
    bool isWideKeypad() const;

    // The difficulty: AppMapper::isHardParentCheck (the app setting
    // "ComplexParentalGate"), unless another source is installed (tests).
    // An empty function restores the default.
    static void setHardCheckSource(std::function<bool()> source);
    static bool isHardCheck();
    // The factor a random value r (0 to 2^31 - 1) gives for the difficulty,
    // always inside its range (3 to 5 easy, 6 to 15 hard).
    static int factorForRandom(int64_t r, bool hard);

private:
    static constexpr float kLabelGap = 4;
    // Places the labels top to bottom at the fractions of the area's height;
    // where they would touch or leave the area, spreads them evenly instead.
    static void stackLabels(const std::vector<engine::Label*>& labels, const std::vector<float>& heights,
                            const engine::Size& size);
    void newQuestion();
    void showQuestion();
    engine::Label* answerLabel() const;
    engine::Label* questionLabel() const;

    bool _portrait = false;
    int _firstFactor = 0;
    int _secondFactor = 0;
    int _answer = 0;
    std::string _typed;
    CVParentNodeDelegate* _delegate = nullptr;
    engine::Color3B _mainColor;
    engine::Color3B _secondColor;
    bool _flag = false;
    bool _solved = false;
};
