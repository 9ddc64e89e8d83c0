#include "tools/letters/Generator.h"

#include <algorithm>
#include <vector>

#include "tools/letters/LetterShapes.h"
#include "tools/letters/ModelSet.h"
#include "tools/letters/Shapes.h"
#include "tools/letters/Styles.h"
#include "tools/letters/SvgFile.h"

namespace letters {

namespace {

// Shapes are thinner than letters (they fill more of the canvas) and keep the corners of polygons.
constexpr double kShapeStrokeWidth = 8;
constexpr double kShapeCornerDeg = 60;

bool writeModel(const std::string& root, const std::string& relative, const Strokes& strokes, double width,
                GeneratorReport& report, double cornerDeg = 75) {
    if (!writeFileAtomically(root + "/" + relative, svgDocument(strokes, width, cornerDeg))) {
        report.error = "cannot write " + root + "/" + relative;
        return false;
    }
    ++report.files;
    return true;
}

}  // namespace

bool generateAll(const std::string& fontDir, const std::string& resourceRoot, GeneratorReport& report) {
    LetterShapes shapes;
    if (!shapes.load(fontDir)) {
        report.error = "cannot read the Hershey fonts in " + fontDir;
        return false;
    }
    std::string root = resourceRoot + "/" + kModelRoot;
    for (const Style& style : cursiveStyles()) {
        std::vector<ModelFile> files = ModelSet(shapes, style).build();
        std::vector<std::string> listed;
        for (const ModelFile& f : files) {
            std::string relative = style.folder + "/" + f.name;
            if (!writeModel(root, relative, f.strokes, style.strokeWidth, report)) return false;
            listed.push_back(relative);
        }
        std::sort(listed.begin(), listed.end());
        std::string list;
        for (const std::string& l : listed) list += l + "\n";
        std::string listPath = root + "/data_svg/cur." + style.folder + ".svg_list.txt";
        if (!writeFileAtomically(listPath, list)) {
            report.error = "cannot write " + listPath;
            return false;
        }
        ++report.files;
    }
    std::vector<ShapeModel> all = formShapes();
    for (ShapeModel& r : robotDrawings()) all.push_back(std::move(r));
    for (const ShapeModel& s : all)
        if (!writeModel(root, "svg/!FORM!-" + s.name + ".svg", s.strokes, kShapeStrokeWidth, report, kShapeCornerDeg)) return false;
    return true;
}

bool writeStamp(const std::string& path, const GeneratorReport& report) {
    return writeFileAtomically(path, std::to_string(report.files) + " files\n");
}

}  // namespace letters
