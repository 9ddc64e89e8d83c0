#pragma once

#include <string>
#include <vector>

#include "menus/PaginationView.h"

// The menu of the current word list's words: word buttons in lines and
// pages; the chosen word is traced with its button at the top of the screen.
class WordsMenuView : public PaginationView {
public:
    static WordsMenuView* create();
    WordsMenuView() { _viewType = PX_ViewType_Words; }

    // Says the word when the speech setting is on.
    static void sayWord(const std::string& word);
    // The word laid out to measure the lines of the current style.
    static std::string sampleWordForStyle(int style);
    // The word height of a line of lineHeight, the same for every style: the
    // styles' models share one canvas and baseline, so that a word comes out
    // the same size in every style.
    static float wordHeight(float lineHeight);

    void modelChanged(int event) override;
    void checkVisibilityAndPositionInTracingMode() override;
    void prepareTracingLayer(int index) override;
    void doletterTouchedInTracing(ButtonMenu* button) override;
    void initLetters(PX_SvgType type) override;
    using PaginationView::initLetters;
    void createMenu() override;
    void moveSelectedLetterMenu(ButtonMenu* button, bool flag) override;
    void postCreateMenu() override;
    std::string getLetterAtIndex(int index) const override;
    void sayCurrentLetterName() override;
    void postLetterTouched() override;
    void postTracingDeactivated() override;
    engine::Vec2 positionForButtonMenuSelection(ButtonMenu* button) const override;
    int itemCount() const override { return static_cast<int>(_words.size()); }

    void updateWords();
    void checkIfShowListArrow();
    const std::vector<std::string>& getWords() const { return _words; }

private:
    // The boxes (menu space) of the buttons along the top while a word is traced:
    // Back and the tracing layer's Reset, options and Next.
    std::vector<engine::Rect> topButtonBoxes() const;
    // The x of a word of that size at height y: the centre x, or the nearest
    // place between the top buttons beside it.
    float clearOfTopButtons(float x, float y, const engine::Size& size) const;

    std::vector<std::string> _words;
};
