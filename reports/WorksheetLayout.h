#pragma once

#include <functional>
#include <vector>

// The geometry of worksheet pages and the flow of a word list over their
// lines, without any drawing.
struct WorksheetOptions {
    bool a4 = true;
    bool landscape = false;
    bool onePerLine = false;
    float scale = 1.0f;  // the size option, kept within 0.1 to 1
};

struct WorksheetPixelSize {
    int width = 0;
    int height = 0;
};

class WorksheetGeometry {
public:
    static constexpr float kA4Ratio = 1.4142858f;
    static constexpr float kLetterRatio = 1.2941177f;
    static constexpr float kMinScale = 0.1f;

    WorksheetGeometry(const WorksheetOptions& options, int maxTextureSide, float panelWidth);

    static float ratio(bool a4, bool landscape);
    static float clampScale(float scale);

    WorksheetPixelSize imageSize(bool forFile) const;
    // Factor that makes a preview page as wide as the panel.
    float previewScale() const;
    int headerHeight(bool forFile) const;
    // The line height, at least 1.
    int lineHeight(bool forFile) const;

private:
    WorksheetOptions _options;
    int _maxSide;
    float _panelWidth;
};

// Line metrics of a page: W x H, bands of height h at top and bottom, lines of height L.
struct WorksheetLineMetrics {
    float width = 0;
    float height = 0;
    float band = 0;
    float line = 1;
    float margin() const { return 0.17f * line; }
    float gap() const { return 0.3f * line; }
    float left() const { return 0.1f * line; }
};

struct WorksheetPlacedWord {
    int index = -1;  // -1: an empty line of guide lines only
    float x = 0;     // left edge of the word
};

struct WorksheetLine {
    float top = 0;  // y of the top of writing (y down)
    std::vector<WorksheetPlacedWord> words;
};

struct WorksheetPageFlow {
    std::vector<WorksheetLine> lines;
    bool endReached = false;  // the list's last word is on this page
    int nextStart = 0;        // first word of the next page when not endReached
};

// The lines of the page that begins with word `start`, given each word's
// width at the page scale (asked only for the words the page reaches): words flow left to right (a word too wide for a
// line stands alone on it), and after the last word empty lines fill the
// page down to the bottom band. The first line is always placed, so every
// page but the last takes at least one word.
WorksheetPageFlow flowWorksheetPage(int wordCount, const std::function<float(int)>& widthOf, int start,
                                    const WorksheetLineMetrics& page, bool onePerLine);
