#pragma once

#include <string>
#include <vector>

#include "tracing/TracingLayer.h"

// The class of the app's one tracing layer. Outside the words menu every
// operation is the base's; in it the layer traces a whole word, one letter
// object per character laid out by the word layout, letter after letter,
// with the pen running on where the cursive style joins two letters.
//
// Definitions: WordTracingLayer.cpp, WordTracingLayerEnds.cpp (added letter ends).
class WordTracingLayer : public TracingLayer {
public:
    static WordTracingLayer* create();

    // Loads the word's letters and starts their tracing.
    virtual void startWithWord(const std::string& word);
    const std::string& getCurrentWord() const { return _word; }
    const std::vector<std::string>& getLetters() const { return _letters; }

    float getLetterTracingSpeed() const;
    float getLineSize() override;
    // The first object after index (from the first when negative) with a stroke.
    TracingObject* getNextTracingObject(int index) const;
    bool frenchCursiveWordShouldContinueTracing(int index) const;
    bool otherStyleCursiveWordShouldContinueTracing(int index) const;
    bool cursiveWordShouldContinueTracing(int index) const;
    std::string userPointsAsResultString() const;
    engine::Vec2 getTranslateToZeroUserPoints() const;
    engine::Vector<TracingObject*> getTracingObjects() const { return _tracingObjects; }

    // --- Added letter ends (WordTracingLayerEnds.cpp) ---------------------------
    // Moves the last stroke of i, j, t (and x and the accents where the style
    // says so) into an added object traced at the end of its part of the word.
    void addEndOfCursiveLetters();
    // Removes the added objects and gives every letter its last stroke back.
    void removeEndOfCursiveLetterAdded();
    // Only added ends follow the object at index, up to the next blank or the end.
    bool lastLetterBeforeEndOfCursiveLetterAdded(int index) const;
    static bool isSeparationLetterForEndOfCursiveLetterAdded(const std::string& letter);

    void resetCache() override;
    bool shouldPlayEndOfLetterSound() override;
    float drawModel(bool lines, float speed) override;
    engine::Vector<engine::Node*> userTracedNodesOnPoint(const engine::Vec2& point) override;
    engine::Vector<engine::Node*> getUserTracedNodes() override;
    void lastPathHasBeenCompleted(const engine::Vec2& point) override;
    void startDrawModel() override;
    void removeModel() override;
    bool needBottomGuidingLine() override;
    bool needTopGuidingLine() override;
    int pointsCount() override;
    void drawModelNotAnimated() override;
    void saveInReports() override;
    void sayLetter() override;
    void showSuccessAnimation() override;
    void initPoints() override;
    void initDistance() override;
    void resetAndStartTracing() override;
    float getFactorForMaxDistance() override;
    std::string getCurrentLetter() const override;
    StepByStepDelegate* getStepByStepDelegate() override;

private:
    bool inWords() const;
    int indexOfCurrentObject() const;
    void selectFirstObject();

    std::string _word;
    std::vector<std::string> _letters;
};
