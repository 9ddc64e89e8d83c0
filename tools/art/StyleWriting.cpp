#include "tools/art/StyleWriting.h"

#include "tools/letters/ModelSet.h"

#include <algorithm>

namespace art {

namespace {

// The letters of an ASCII or UTF-8 text, one code point each.
std::vector<std::string> codePoints(const std::string& text) {
    std::vector<std::string> out;
    for (unsigned char ch : text) {
        if ((ch & 0xC0) == 0x80 && !out.empty()) {
            out.back() += static_cast<char>(ch);
        } else {
            out.emplace_back(1, static_cast<char>(ch));
        }
    }
    return out;
}

bool hasLooplessForm(const WritingStyle& style, const std::string& letter) {
    return style.loopless && letters::LetterShapes::hasLooplessForm(letter);
}

void appendAll(letters::Strokes& to, const letters::Strokes& from) { to.insert(to.end(), from.begin(), from.end()); }

// Strokes a polyline path of every stroke, mapped by scale and offset.
void strokePaths(Canvas& c, const letters::Strokes& strokes, double scale, letters::Pt offset, double width,
                 const Rgb& colour) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    for (const letters::Stroke& s : strokes) {
        for (size_t i = 0; i < s.size(); ++i) {
            const double x = s[i].x * scale + offset.x, y = s[i].y * scale + offset.y;
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.stroke(colour, width);
}

// Where the next joined form goes: box to box in the French layout, else entered where the letter
// before it ended its last stroke.
letters::Pt joinShift(const letters::Style& style, const letters::Strokes& before, const letters::Strokes& next) {
    if (style.join == letters::JoinKind::BoxToBox) {
        return {letters::bounds(before).maxX - letters::bounds(next).minX, 0};
    }
    return before.back().back() - next[0].front();
}

}  // namespace

bool StyleWriting::load(const std::string& fontDir) {
    _loaded = !fontDir.empty() && _shapes.load(fontDir);
    return _loaded;
}

WritingStyle StyleWriting::styleOfFolder(const std::string& folder, bool loopless) {
    for (const letters::Style& s : letters::cursiveStyles()) {
        if (s.folder == folder) return {&s, loopless && !s.looplessPrefix.empty()};
    }
    return {};
}

WritingStyle StyleWriting::styleNamed(const std::string& styleString) {
    if (styleString == "FRENCH-CURSIVE") return styleOfFolder("svg-cursive-fr");
    if (styleString == "FRENCH-CURSIVE-SANS-BOUCLE") return styleOfFolder("svg-cursive-fr", true);
    for (const letters::Style& s : letters::cursiveStyles()) {
        if (s.prefix == styleString) return {&s, false};
    }
    return {};
}

letters::Strokes StyleWriting::lettersApart(const WritingStyle& style, const std::string& text) const {
    letters::Strokes out;
    if (!_loaded || !style.style) return out;
    const letters::ModelSet models(_shapes, *style.style);
    const double gap = style.style->xHeight * 0.35;
    double right = 0;
    bool first = true;
    for (const std::string& letter : codePoints(text)) {
        if (letter == " ") {
            right += style.style->xHeight * 0.6;
            continue;
        }
        letters::Strokes model = models.single(letter, false, hasLooplessForm(style, letter));
        const letters::Box box = letters::bounds(model);
        if (box.empty()) continue;
        const double left = first ? box.minX : right + gap;
        appendAll(out, letters::translated(model, {left - box.minX, 0}));
        right = left + box.width();
        first = false;
    }
    return out;
}

letters::Strokes StyleWriting::joinedWord(const WritingStyle& style, const std::string& word) const {
    letters::Strokes out;
    if (!_loaded || !style.style) return out;
    const letters::ModelSet models(_shapes, *style.style);
    bool start = true;
    for (const std::string& letter : codePoints(word)) {
        letters::Strokes form = models.joinedForm(letter, start, false, hasLooplessForm(style, letter));
        if (form.empty() || form[0].empty()) continue;
        if (!out.empty()) form = letters::translated(form, joinShift(*style.style, out, form));
        appendAll(out, form);
        start = false;
    }
    return out;
}

double StyleWriting::drawOnBaseline(Canvas& c, const letters::Strokes& strokes, const WritingStyle& style, double cx,
                                    double baselineY, double xHeight, const Rgb& ink, double penFraction) {
    const letters::Box box = letters::bounds(strokes);
    if (box.empty() || !style.style) return 0;
    const double scale = xHeight / style.style->xHeight;
    const letters::Pt offset{cx - box.center().x * scale, baselineY - style.style->baseline * scale};
    strokePaths(c, strokes, scale, offset, xHeight * penFraction, ink);
    return box.width() * scale;
}

void StyleWriting::draw(Canvas& c, const letters::Strokes& strokes, const WritingStyle& style, double cx, double cy,
                        double xHeight, double maxWidth, double maxHeight, const Pen& pen) {
    const letters::Box box = letters::bounds(strokes);
    if (box.empty() || !style.style) return;
    double scale = xHeight / style.style->xHeight;
    const double penWidth = xHeight * pen.fraction * (pen.outline ? 1.6 : 1.0);
    scale = std::min(scale, (maxWidth - penWidth) / std::max(box.width(), 1.0));
    scale = std::min(scale, (maxHeight - penWidth) / std::max(box.height(), 1.0));
    const letters::Pt offset{cx - box.center().x * scale, cy - box.center().y * scale};
    const double width = scale * style.style->xHeight * pen.fraction;
    if (pen.outline) strokePaths(c, strokes, scale, offset, width * 1.6, *pen.outline);
    strokePaths(c, strokes, scale, offset, width, pen.ink);
}

}  // namespace art
