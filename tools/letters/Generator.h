#pragma once

#include <string>

namespace letters {

struct GeneratorReport {
    size_t files = 0;
    std::string error;
};

// Writes every model folder, the shapes folder "svg" and the preload lists "data_svg" under
// <resourceRoot>/<kModelRoot>. False with report.error set when the fonts cannot be read or a file
// cannot be written.
bool generateAll(const std::string& fontDir, const std::string& resourceRoot, GeneratorReport& report);

// The build's stamp: a small text file written last, so that a failed run leaves no stamp.
bool writeStamp(const std::string& path, const GeneratorReport& report);

}  // namespace letters
