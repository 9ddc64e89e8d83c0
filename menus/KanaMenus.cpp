/*
 * Builds the menus that place each item in a fixed cell: two arrangements of the kana and one of
 * the digits. A menu supplies two things, the item list from getLetters2Use, whose order gives the
 * item indices, and the table from getLinesToDisplayCharacters, whose order gives the screen
 * positions. createMenu joins them: it checks the table against the list, sizes the lines to the
 * free height, and creates a button for each filled cell. initLetters has to run first, because
 * the index lookup searches the list it stores.
 */
#include "menus/KanaMenus.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "letters/CVSvgHelp.h"
#include "letters/FontHelp.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"
#include "platform/CVHelp.h"

namespace {

using Lines = JapanStandardKataganaMenuView::Lines;

// Cells of a line written as one string, blanks (·) for empty cells.
Lines linesFromRows(const std::vector<std::string>& rows) {
    Lines lines;
    for (const std::string& row : rows) {
        std::vector<std::string> cells;
        // Each character is one cell, so "·り·み" becomes blank, り, blank, み; the blanks keep the
        // columns aligned.
        for (const std::string& cell : CVHelp::lettersOfWord(row)) cells.push_back(cell == "·" ? " " : cell);
        lines.push_back(cells);
    }
    return lines;
}

}  // namespace

JapanStandardKataganaMenuView* JapanStandardKataganaMenuView::create() {
    return engine::createDefault<JapanStandardKataganaMenuView>();
}

JapanByComplexityKataganaMenuView* JapanByComplexityKataganaMenuView::create() {
    return engine::createDefault<JapanByComplexityKataganaMenuView>();
}

JapanNumbersMenuView* JapanNumbersMenuView::create() { return engine::createDefault<JapanNumbersMenuView>(); }

std::vector<std::string> JapanStandardKataganaMenuView::getLetters2Use() const { return kana(); }

std::vector<std::string> JapanStandardKataganaMenuView::kana() {
    // The position in this string is the item index that createMenu passes to svgForIndex and to
    // the buttons, so あ is 0 and い is 1, wherever the table shows them.
    return CVHelp::lettersOfWord(
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
}

Lines JapanStandardKataganaMenuView::getLinesToDisplayCharacters() const { return syllabaryTable(); }

Lines JapanStandardKataganaMenuView::syllabaryTable() {
    // Read in columns from the right, as in vertical Japanese writing: the last cells of the five
    // rows give あいうえお, the ones before them かきくけこ. Each row has ten cells to match
    // getLettersPerLine.
    return linesFromRows({"わらやまはなたさかあ", "·り·みひにちしきい", "をるゆむふぬつすくう", "·れ·めへねてせけえ",
                          "んろよもほのとそこお"});
}

Lines JapanByComplexityKataganaMenuView::getLinesToDisplayCharacters() const { return complexityTable(); }

Lines JapanStandardKataganaMenuView::complexityTable() {
    // Also ordered from the right: the last column, くへてつし, has kana of one stroke, the next,
    // いりうらち, kana of two.
    return linesFromRows({"をきなおせもかひいく", "·えゆみまろにんりへ", "·わふぬはるけこうて", "·れそめよすたのらつ",
                          "·ねやあほむさとちし"});
}

std::vector<std::string> JapanNumbersMenuView::getLetters2Use() const { return CVHelp::lettersOfWord("0123456789"); }

Lines JapanNumbersMenuView::getLinesToDisplayCharacters() const { return digitTable(); }

// Columns from the right again: 0 above 1, then 2 above 3, up to 8 above 9, in five cells a row.
Lines JapanStandardKataganaMenuView::digitTable() { return linesFromRows({"86420", "97531"}); }

float JapanStandardKataganaMenuView::getSideSpace() const { return 0.02f * CVDevice::shared()->sizeWidth(); }
float JapanNumbersMenuView::getSideSpace() const { return 0.07f * CVDevice::shared()->sizeWidth(); }
float JapanNumbersMenuView::getBottomSpace() const { return 0.3f * CVDevice::shared()->sizeHeight(); }
float JapanStandardKataganaMenuView::getStartYForMenu() const { return 0.835f * CVDevice::shared()->sizeHeight(); }
float JapanNumbersMenuView::getStartYForMenu() const { return 0.7f * CVDevice::shared()->sizeHeight(); }

void JapanStandardKataganaMenuView::initLetters(PX_SvgType type) {
    _letters = getLetters2Use();
    AbstractTracingMenuView::initLetters(type);
}

int JapanStandardKataganaMenuView::getIndexOfLetter(const std::string& letter) const {
    for (size_t i = 0; i < _letters.size(); ++i) {
        if (_letters[i] == letter) return static_cast<int>(i);
    }
    engine::log("!!!!Error: index not found for letter %s - getIndexOfLetter in JapanStandardKataganaMenuView",
                letter.c_str());
    return 0;
}

std::vector<std::string> JapanStandardKataganaMenuView::checkLines(const std::vector<std::string>& items,
                                                                   const Lines& lines) {
    std::vector<std::string> problems;
    std::map<std::string, size_t> lineOfCell;
    std::set<std::string> reported;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const std::string& cell : lines[i]) {
            if (cell == " ") continue;
            auto found = lineOfCell.find(cell);
            if (found == lineOfCell.end()) {
                lineOfCell[cell] = i;
            } else if (found->second != i && reported.insert(cell).second) {
                problems.push_back("Duplicate letter in letter to display !:" + cell);
            }
        }
    }
    for (const std::string& item : items) {
        if (!lineOfCell.count(item)) problems.push_back("Letter " + item + " not found in the lines to display");
    }
    return problems;
}

void JapanStandardKataganaMenuView::drawGrid(CVDrawNode* grid, int lineCount, float top, float lineHeight) const {
    if (!showMenuLines()) return;
    const float W = CVDevice::shared()->sizeWidth();
    const engine::Color4F colour(1, 1, 1, 0.6f);
    const int perLine = getLettersPerLine();
    grid->drawSegment(engine::Vec2(0, top), engine::Vec2(W, top), 1, colour);
    for (int i = 0; i < lineCount; ++i) {
        const float bottom = top - lineHeight * (i + 1);
        grid->drawSegment(engine::Vec2(0, bottom), engine::Vec2(W, bottom), 1, colour);
    }
    for (int j = 0; j + 1 < perLine; ++j) {
        // The centre of column j plus half a cell, which is its right edge: with W = 1000 and ten
        // columns, j = 0 gives 50 + 50 = 100. The loop stops before the last column, so no line is
        // drawn at the screen edge.
        const float x = (j + 0.5f) * W / perLine + W / (2.0f * perLine);
        grid->drawSegment(engine::Vec2(x, top), engine::Vec2(x, top - lineCount * lineHeight), 1, colour);
    }
}

void JapanStandardKataganaMenuView::createMenu() {
    _menuBuilding = true;
    if (!_decorationNode) {
        CVDrawNode* grid = CVDrawNode::create();
        if (grid) {
            grid->setPosition(CVDevice::shared()->getOrigin());
            addChild(grid, 0);
            _decorationNode = grid;
        }
    }
    auto* grid = dynamic_cast<CVDrawNode*>(_decorationNode);
    if (grid) grid->clear();
    const Lines lines = getLinesToDisplayCharacters();
    for (const std::string& problem : checkLines(_letters, lines)) engine::log("%s", problem.c_str());

    CVDevice* device = CVDevice::shared();
    const float H = device->sizeHeight();
    const float W = device->sizeWidth();
    const engine::Vec2 origin = device->getOrigin();
    engine::Node* mode = getChildByTag(kTagPlayModeButton);
    const float b = mode ? 2.0f * mode->getContentSize().height : 0.0f;
    const int n = static_cast<int>(lines.size());
    // The height left under the top bar and over the bottom space is shared equally. With H = 800,
    // b = 120, a bottom space of 40 and five lines, a line is 128 high; an empty table gives 0
    // instead of dividing by zero.
    const float lineH = n > 0 ? (H - b - getBottomSpace()) / n : 0.0f;
    CVSvgHelp* svg = CVSvgHelp::shared();
    svg->penWidth = ButtonMenu::setThumbnailPen(0.6f * lineH / H * FontHelp::strokeCoefForSvgMenu() * 84.0f,
                                                0.6f * lineH, 0.6f * lineH);
    svg->doTextures(0.6f * lineH);
    const float s = svg->scale / device->getContentScaleFactor();
    resetButtonSlots();
    const float top = H - b;
    if (grid) drawGrid(grid, n, top, lineH);
    std::vector<int> order;  // line by line, left to right
    for (int i = 0; i < n; ++i) {
        const float y = top - lineH * (i + 0.5f);
        for (size_t j = 0; j < lines[i].size(); ++j) {
            const std::string& cell = lines[i][j];
            if (cell == " ") continue;
            const int k = getIndexOfLetter(cell);
            // An item keeps its first cell: a later cell with the same index is skipped.
            if (buttonAt(k)) continue;
            const float x = (j + 0.5f) * W / getLettersPerLine();
            CVSvg* model = svg->svgForIndex(k);
            const float dy = model ? svg->translateToRealignHeight(model, true).y : 0.0f;
            ButtonMenu* button = ButtonMenu::createWithIndex(k);
            if (!button) continue;
            addItemButton(button, k, origin + engine::Vec2(x, y + dy + 0.5f * s * (svg->maxMaxY - svg->minMinY)));
            order.push_back(k);
        }
    }
    postCreateMenu();
    const float cellW = W / static_cast<float>(getLettersPerLine());
    // The padding fills the cell around a thumbnail of 0.6 line heights: 0.2 above and 0.2 below
    // make one full line. Across, a cell of 120 with a thumbnail of 76.8 gets 21.6 on each side,
    // and a cell narrower than the thumbnail gets 0.
    assignTouchCells(order, engine::Vec2(0.5f * std::max(0.0f, cellW - 0.6f * lineH), 0.2f * lineH));
}
