/*
 * Turns strokes into SVG text and writes text to disk. Each stroke is stripped of near duplicates,
 * then written as a straight line or as smoothed cubics with short numbers. The writer is
 * independent of the SVG part and reports failure through its result.
 */
#include "tools/letters/SvgFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace letters {

namespace {

std::string num(double v) {
    char buf[32];
    // Tiny values become plain zero, so -0.004 is not printed as "-0.00".
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v) < 0.005 ? 0.0 : v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point has stopped the zero trimming, so "100.00" ends as "100" and not "1".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string pt(Pt p) { return num(p.x) + " " + num(p.y); }

std::string pathData(const Stroke& stroke, double cornerDeg) {
    if (stroke.size() == 2) return "M " + pt(stroke[0]) + " L " + pt(stroke[1]);
    std::string d = "M " + pt(stroke.front());
    for (const Cubic& c : smoothed(stroke, cornerDeg)) d += " C " + pt(c.c1) + " " + pt(c.c2) + " " + pt(c.p1);
    return d;
}

}  // namespace

std::string svgDocument(const Strokes& strokes, double strokeWidth, double cornerDeg) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400px\" height=\"400px\" viewBox=\"0 0 400 400\">\n";
    for (const Stroke& raw : strokes) {
        Stroke s = withoutDuplicates(raw, 0.5);
        // A stroke that shrinks to a single point gets no path.
        if (s.size() < 2) continue;
        out += "  <path d=\"" + pathData(s, cornerDeg) + "\" stroke=\"black\" fill=\"none\" stroke-width=\"" + num(strokeWidth) +
               "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    }
    out += "</svg>\n";
    return out;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Staying in the target's folder keeps the rename on one file system.
    fs::path tmp = target;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << content;
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    // The stream has left its scope and is closed before the file is renamed.
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace letters
