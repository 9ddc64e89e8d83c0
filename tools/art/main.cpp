// Generates the app's pictures, sprite sheets, particle descriptions and bitmap font into the
// build's resource root.
//   cv_art_gen --out <resource root> [--resources <source resources folder>] [--fonts <Hershey fonts>]

#include "tools/art/ArtOutput.h"
#include "tools/art/Pictures.h"
#include "tools/art/StyleWriting.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string outDir, resourcesDir, fontDir;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) outDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--resources") == 0) resourcesDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--fonts") == 0) fontDir = argv[i + 1];
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: %s --out <resource root> [--resources <folder>]\n", argv[0]);
        return 2;
    }
    art::ArtOutput out(outDir);
    art::ResourceHints hints = art::readResourceHints(resourcesDir);
    art::StyleWriting writing;
    if (!writing.load(fontDir)) {
        std::fprintf(stderr, "cv_art: cannot read the letter fonts in \"%s\"\n", fontDir.c_str());
        return 1;
    }
    art::makeSkinPictures(out);
    art::makeTracingPictures(out);
    art::makeMenuPictures(out, hints, writing);
    art::makeHomePictures(out, hints, writing);
    art::makeInkSheets(out);
    art::makeParticles(out);
    bool fontOk = art::makeBitmapFont(out);
    std::printf("cv_art: %d files written to %s\n", out.filesWritten(), outDir.c_str());
    return out.failures() == 0 && fontOk ? 0 : 1;
}
