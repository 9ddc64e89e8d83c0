#pragma once

#include <string>

#include "tracing/TracingLayer.h"

// The tracing layer for letters and words: the class of the app's one
// tracing layer (first, small form; see TracingLayer).
class WordTracingLayer : public TracingLayer {
public:
    static WordTracingLayer* create();
    bool init() override;

    // Takes the word as the current item and starts its tracing.
    virtual void startWithWord(const std::string& word);
    const std::string& getCurrentWord() const { return _currentWord; }

    // The demonstration speed of the tracing settings.
    float getLetterTracingSpeed() const;
    // The ink width: the single-letter width outside the words menu; in it,
    // that width x 0.6 x (1 - letters / 20), kept within 1.5 and 20.
    float getLineSize() override;
    void resetAndStartTracing() override;
    // Says the word (words menu) or the letter being traced.
    virtual void sayLetter();

    // How often the tracing of the current item was started (tests and logs).
    int getTracingStarts() const { return _tracingStarts; }

private:
    std::string _currentWord;
    int _tracingStarts = 0;
};
