#pragma once

#include <string>
#include <vector>

namespace art {

class ArtOutput;
class StyleWriting;

// Where generated files live under the resource root. Pictures whose names carry a folder
// ("ui/...", "worksheet/...", "market/...", "anim/...", "data/...") go under "base", which the
// search paths try for every resource folder; the toolkit's skin ("cvui/...", "cvtest/...") under
// "cvbase"; sprite sheets looked up by their bare name under "cur", the edition's own folder.
namespace layout {
inline const std::string kBase = "base/";
inline const std::string kCvBase = "cvbase/";
inline const std::string kEdition = "cur/";
inline const std::string kParticles = "base/particle/";
inline const std::string kFonts = "base/fonts/";
}  // namespace layout

// What the text resources name and the generator draws for (read from resources/ when present).
struct ResourceHints {
    std::vector<std::string> styleTitles;  // titles of the handwriting-style choice in the settings schema
    std::vector<std::string> marketIcons;  // "Short" names of market/market.plist
};
ResourceHints readResourceHints(const std::string& resourcesDir);

void makeTracingPictures(ArtOutput& out);
// The pictures of a handwriting style write with its letter models (the print styles, which have
// none, with a font).
void makeMenuPictures(ArtOutput& out, const ResourceHints& hints, const StyleWriting& writing);
void makeHomePictures(ArtOutput& out, const ResourceHints& hints, const StyleWriting& writing);
void makeSkinPictures(ArtOutput& out);
void makeInkSheets(ArtOutput& out);
void makeParticles(ArtOutput& out);
bool makeBitmapFont(ArtOutput& out);

}  // namespace art
