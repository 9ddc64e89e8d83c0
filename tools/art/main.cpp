// Generates the app's pictures, sprite sheets, particle descriptions and bitmap font into the
// build's resource root.
//   cv_art_gen --out <resource root> [--resources <source resources folder>]

#include "tools/art/ArtOutput.h"
#include "tools/art/Pictures.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string outDir, resourcesDir;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) outDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--resources") == 0) resourcesDir = argv[i + 1];
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: %s --out <resource root> [--resources <folder>]\n", argv[0]);
        return 2;
    }
    art::ArtOutput out(outDir);
    art::ResourceHints hints = art::readResourceHints(resourcesDir);
    art::makeSkinPictures(out);
    art::makeTracingPictures(out);
    art::makeMenuPictures(out, hints);
    art::makeHomePictures(out, hints);
    art::makeInkSheets(out);
    art::makeParticles(out);
    bool fontOk = art::makeBitmapFont(out);
    std::printf("cv_art: %d files written to %s\n", out.filesWritten(), outDir.c_str());
    return out.failures() == 0 && fontOk ? 0 : 1;
}
