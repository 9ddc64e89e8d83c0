#include "tools/art/SpriteSheet.h"

#include "tools/art/ArtOutput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace art {

namespace {

constexpr int kPadding = 2;

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

}  // namespace

Canvas& SpriteSheet::addFrame(const std::string& name, int width, int height) {
    _frames.push_back(Frame{name, std::make_unique<Canvas>(width, height)});
    return *_frames.back().canvas;
}

bool SpriteSheet::write(ArtOutput& out, const std::string& plistPath) const {
    if (_frames.empty()) return false;
    // Shelf packing in insertion order, on a sheet about as wide as it is tall.
    double area = 0;
    int widest = 0;
    for (const auto& f : _frames) {
        area += double(f.canvas->width() + kPadding) * (f.canvas->height() + kPadding);
        widest = std::max(widest, f.canvas->width() + kPadding);
    }
    int sheetWidth = std::max(widest + kPadding, int(std::ceil(std::sqrt(area) * 1.05)) + kPadding);
    int x = kPadding, y = kPadding, shelf = 0;
    std::vector<std::pair<int, int>> places;
    for (const auto& f : _frames) {
        int w = f.canvas->width(), h = f.canvas->height();
        if (x + w + kPadding > sheetWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        places.emplace_back(x, y);
        x += w + kPadding;
        shelf = std::max(shelf, h);
    }
    int sheetHeight = y + shelf + kPadding;

    Canvas sheet(sheetWidth, sheetHeight);
    plist_t frames = plist_new_dict();
    for (size_t i = 0; i < _frames.size(); ++i) {
        const Frame& f = _frames[i];
        int w = f.canvas->width(), h = f.canvas->height();
        cairo_set_source_surface(sheet.cr(), f.canvas->surface(), places[i].first, places[i].second);
        cairo_paint(sheet.cr());
        plist_t entry = plist_new_dict();
        plistSet(entry, "frame", rectText(places[i].first, places[i].second, w, h));
        plistSet(entry, "offset", "{0,0}");
        plistSetBool(entry, "rotated", false);
        plistSet(entry, "sourceColorRect", rectText(0, 0, w, h));
        plistSet(entry, "sourceSize", sizeText(w, h));
        plist_dict_set_item(frames, f.name.c_str(), entry);
    }

    std::filesystem::path plist(plistPath);
    std::string pngName = plist.stem().string() + ".png";
    std::string pngPath = (plist.parent_path() / pngName).string();

    plist_t meta = plist_new_dict();
    plistSetInt(meta, "format", 2);
    plistSet(meta, "textureFileName", pngName);
    plistSet(meta, "realTextureFileName", pngName);
    plistSet(meta, "size", sizeText(sheetWidth, sheetHeight));
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "frames", frames);
    plist_dict_set_item(root, "metadata", meta);

    bool ok = out.writePng(pngPath, sheet);
    return out.writePlist(plistPath, root) && ok;
}

}  // namespace art
