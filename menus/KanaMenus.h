#pragma once

#include <string>
#include <vector>

#include "menus/AbstractTracingMenuView.h"

class CVDrawNode;

// The kana menus: each item in a cell of a fixed table of lines (" " marks
// an empty cell), optionally drawn with thin grid lines.
class JapanStandardKataganaMenuView : public AbstractTracingMenuView {
public:
    using Lines = std::vector<std::vector<std::string>>;

    static JapanStandardKataganaMenuView* create();
    JapanStandardKataganaMenuView() { _viewType = PX_ViewType_Upper; }

    void initLetters(PX_SvgType type) override;
    using AbstractTracingMenuView::initLetters;
    void createMenu() override;
    float getStartYForMenu() const override;

    virtual std::vector<std::string> getLetters2Use() const;
    virtual Lines getLinesToDisplayCharacters() const;
    virtual int getLettersPerLine() const { return 10; }
    virtual bool showMenuLines() const { return true; }
    virtual float getBottomSpace() const { return 40.0f; }
    virtual float getSideSpace() const;
    virtual std::string getTemplateLetter() const { return "あ"; }

    // The tables of the three menus and the 46 kana in syllabary order.
    static std::vector<std::string> kana();
    static Lines syllabaryTable();
    static Lines complexityTable();
    static Lines digitTable();

    // The first item equal to the letter, or 0 with a log line.
    int getIndexOfLetter(const std::string& letter) const;
    // The log lines of the table checks (items in no line, cells in two lines).
    static std::vector<std::string> checkLines(const std::vector<std::string>& items, const Lines& lines);

private:
    void drawGrid(CVDrawNode* grid, int lineCount, float top, float lineHeight) const;
};

class JapanByComplexityKataganaMenuView : public JapanStandardKataganaMenuView {
public:
    static JapanByComplexityKataganaMenuView* create();
    Lines getLinesToDisplayCharacters() const override;
};

class JapanNumbersMenuView : public JapanStandardKataganaMenuView {
public:
    static JapanNumbersMenuView* create();
    JapanNumbersMenuView() { _viewType = PX_ViewType_Numbers; }

    float getStartYForMenu() const override;
    std::vector<std::string> getLetters2Use() const override;
    Lines getLinesToDisplayCharacters() const override;
    int getLettersPerLine() const override { return 5; }
    bool showMenuLines() const override { return false; }
    float getBottomSpace() const override;
    float getSideSpace() const override;
    std::string getTemplateLetter() const override { return "0"; }
};
