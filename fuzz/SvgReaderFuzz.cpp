// Any bytes go through the reader, the letter model and a small rasterisation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "letters/CVSvg.h"
#include "letters/SvgRasterizer.h"
#include "letters/SvgReader.h"

// Input that the reader rejects ends early and counts as a pass; the rest runs only on a parsed
// image.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::unique_ptr<SvgImage> image = SvgReader::parse(reinterpret_cast<const char*>(data), size);
    if (!image) return 0;
    // Created with new and released by hand, so the model is freed within this input without an
    // autorelease pool.
    CVSvg* model = new CVSvg();
    model->loadFromImage(*image, 20);
    model->release();
    std::vector<unsigned char> rgba;
    SvgRasterizer::rasterize(*image, 2, 2, 0.1f, 48, 48, rgba);
    return 0;
}
