// Generates the letter models of the cursive styles, the shapes and the robot drawings as SVG files,
// with one preload list per style folder, into the build's resource folder.
//
// usage: cv_letters_gen --fonts <hershey font folder> --out <resource root> [--stamp <file>]

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/letters/Generator.h"

int main(int argc, char** argv) {
    std::string fonts = "/usr/share/hershey-fonts", out, stamp;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--fonts")) fonts = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--stamp")) stamp = argv[i + 1];
        else {
            std::fprintf(stderr, "cv_letters_gen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: cv_letters_gen --fonts <dir> --out <resource root> [--stamp <file>]\n");
        return 2;
    }
    letters::GeneratorReport report;
    if (!letters::generateAll(fonts, out, report)) {
        std::fprintf(stderr, "cv_letters_gen: %s\n", report.error.c_str());
        return 1;
    }
    if (!stamp.empty() && !letters::writeStamp(stamp, report)) {
        std::fprintf(stderr, "cv_letters_gen: cannot write %s\n", stamp.c_str());
        return 1;
    }
    std::printf("cv_letters_gen: %zu files\n", report.files);
    return 0;
}
