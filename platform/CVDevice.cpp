/*
 * Derives the app's layout from the frame size. updateScreenView stores the frame, picks a
 * resource folder, sets design resolution and content scale, then reads back the visible area. The
 * shape tests, scale rules and metrics below answer from that stored state, so they mean something
 * only after it has run. prepareVersion fills the folders and the version on its own. Metrics are
 * in design units, while the frame is in pixels and becomes inches through the DPI.
 */
#include "platform/CVDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "platform/AppHelper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVSystemContext.h"

namespace {

constexpr const char* kVersionFile = "base/version.txt";
constexpr float kMinScale = 0.6f;
constexpr float kMaxScale = 1.3f;

struct ResourceFolder {
    const char* name;
    float width;
    float height;
};
constexpr ResourceFolder kFolders[] = {{"sd", 480, 360}, {"ipad", 1024, 768}, {"ipadhd", 2048, 1536}};

float clampScale(float value) { return std::clamp(value, kMinScale, kMaxScale); }

float diagonal(const engine::Size& size) { return std::hypot(size.width, size.height); }

// On a near-square screen the side ratio replaces the base scale.
float nearSquareCorrected(float base, const engine::Size& visible) {
    // A visible size of 1000 x 900 is inside the 1.15 limit and gives 0.8 + 0.2 x 0.1 = 0.82; a
    // true square gives 0.8. A zero size fails the strict test, so it never reaches the division.
    const float shorter = std::min(visible.width, visible.height);
    const float longer = std::max(visible.width, visible.height);
    if (longer < 1.15f * shorter) return 0.8f + 0.2f * (1.0f - shorter / longer);
    return base;
}

}  // namespace

CVDevice::CVDevice() : _dpi(engine::Device::getDPI()) {}

// --- set-up --------------------------------------------------------------------------

std::string CVDevice::resourceFolderForFrame(const engine::Size& frame) {
    // One side over its limit is enough, and width and height are not swapped for portrait: 1024 x
    // 768 gives "ipad", but 768 x 1024 gives "ipadhd".
    if (frame.height > 768 || frame.width > 1024) return "ipadhd";
    if (frame.height > 360 || frame.width > 480) return "ipad";
    return "sd";
}

float CVDevice::contentScaleForFolder(const std::string& folder) {
    for (const ResourceFolder& f : kFolders) {
        // "sd" gives min(360 / 768, 480 / 1024) = 0.46875, "ipad" 1 and "ipadhd" 2.
        if (folder == f.name) return std::min(f.height / kDesignHeight, f.width / kDesignWidth);
    }
    return 1.0f;
}

float CVDevice::maxTextureSideForLimit(int glLimit) {
    // Half the GL limit, capped at 4096 and never under 256: 4096 gives 2048, 16384 gives 4096.
    const int side = glLimit > 8193 ? 4096 : glLimit / 2;
    return static_cast<float>(std::max(side, 256));
}

void CVDevice::updateScreenView(const engine::Size& frameSize, bool force) {
    if (!force && frameSize == _frameSize) return;

    _maxTextureSize = maxTextureSideForLimit(engine::Device::getMaxTextureSize());
    _frameSize = frameSize;

    engine::Director* director = engine::Director::getInstance();
    if (engine::GLView* view = director->getOpenGLView()) {
        view->setFrameSize(frameSize.width, frameSize.height);
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NO_BORDER);
    } else {
        engine::log("\n## CVERROR::CVDevice::updateScreenView no GL view");
    }

    _resourceFolder = resourceFolderForFrame(frameSize);
    _contentScaleFactor = contentScaleForFolder(_resourceFolder);

    // Cached lookups and data may belong to the previous resource folder, so they are dropped
    // before the new search paths are loaded.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    director->purgeCachedData();
    AppHelper::loadResolutionPaths(_resourceFolder);
    director->setContentScaleFactor(_contentScaleFactor);

    // Read last, because the visible area depends on the design resolution set above.
    _visibleOrigin = director->getVisibleOrigin();
    _visibleSize = director->getVisibleSize();
    // More than five inches of frame diagonal makes a tablet. A later setDpi changes
    // computeDiagonal at once, but this flag only at the next update that is not skipped.
    _tablet = computeDiagonal() > 5.0f;
}

void CVDevice::prepareVersion() {
    const std::string name = kVersionFile;
    const std::string path = CVFileHelper::pathForFileAndInUserDir(name, false);
    // A missing file resolves to a shorter path (often ""): no app root then.
    if (path.size() >= name.size()) {
        // The root keeps its final separator: "/app/base/version.txt" gives "/app/".
        _appRoot = path.substr(0, path.size() - name.size());
    } else {
        _appRoot.clear();
        engine::log("\n## CVERROR::CVDevice::prepareVersion %s not found", kVersionFile);
    }
    _userRoot = CVFileHelper::pathForFileAndInUserDir("", true);
    _sharableRoot = CVSystemContext::shared()->getSharablePath();
    if (_sharableRoot.empty()) _sharableRoot = _userRoot;
    _version = path.empty() ? std::string() : CVHelp::replace(CVFileHelper::readStringFile(path), "\n", "");
}

// --- shape tests -----------------------------------------------------------------------

bool CVDevice::isPortraitLayout() const { return _visibleSize.width < _visibleSize.height; }

bool CVDevice::isNearSquareSize() const {
    const float shorter = std::min(_visibleSize.width, _visibleSize.height);
    const float longer = std::max(_visibleSize.width, _visibleSize.height);
    return longer < 1.15f * shorter;
}

bool CVDevice::isTooStretched(bool strict) const {
    // The smaller the factor, the longer a screen may be. At 1024 x 300 a phone is too stretched
    // (300 < 358.4), a tablet is not (300 > 256), unless strict lowers the limit to 102.4.
    const float k = strict ? 0.1f : (_tablet ? 0.25f : 0.35f);
    const float w = _visibleSize.width;
    const float h = _visibleSize.height;
    return h < k * w || w < k * h;
}

bool CVDevice::isBitStretched() const {
    const float w = _visibleSize.width;
    const float h = _visibleSize.height;
    return h < 0.5f * w || w < 0.5f * h;
}

float CVDevice::safeDpi() {
    // A zero DPI would divide by zero in computeDiagonal. The replacement is stored, so getDpi
    // answers 1 from then on.
    if (_dpi == 0) _dpi = 1;
    return static_cast<float>(_dpi);
}

float CVDevice::computeDiagonal() { return diagonal(_frameSize) / safeDpi(); }

float CVDevice::oneInchPixelValue() {
    const float inches = computeDiagonal();
    return inches > 0.0f ? diagonal(_visibleSize) / inches : 0.0f;
}

// --- scale rules ------------------------------------------------------------------------

float CVDevice::basicScaledHeight(bool portraitAsOne) const {
    float base;
    if (isPortraitLayout()) {
        base = portraitAsOne ? 1.0f : _visibleSize.width / kDesignWidth;
    } else {
        base = _visibleSize.height / kDesignHeight;
    }
    // The near-square rule comes after the choice of base, so it also replaces the fixed 1 of
    // portraitAsOne.
    return clampScale(nearSquareCorrected(base, _visibleSize));
}

float CVDevice::basicButtonScaledHeight(bool big) {
    const float w = _visibleSize.width;
    const float base = isPortraitLayout() ? w / kDesignWidth : _visibleSize.height / kDesignHeight;
    const float s = clampScale(nearSquareCorrected(base, _visibleSize));
    // True when the visible width measures less than five inches.
    const bool smallPhone = !_tablet && oneInchPixelValue() > w / 5.0f;

    if (_tablet) {
        if (!big) return s;
        // A wide tablet frame gets the larger factor: 1920 x 1080 has a ratio of 0.5625 and takes
        // 1.3, a 4:3 frame takes 1.2.
        return clampScale(_frameSize.height < 0.6f * _frameSize.width ? s * 1.3f : s * 1.2f);
    }
    // The big button ignores s here. With 1024 x 576 visible, s is 0.75, so the normal button gets
    // 0.825 and the big one 1.1.
    if (smallPhone) return big ? 1.1f : clampScale(s * 1.1f);
    return big ? clampScale(s * 1.3f) : s;
}

// Not clamped again, so the result can go below kMinScale, down to 0.85 x 0.6 = 0.51.
float CVDevice::smallerBasicButtonScale() { return 0.85f * basicButtonScaledHeight(false); }

float CVDevice::smallScaleForPortraitLike() const {
    if (!isPortraitLayout()) return 1.0f;
    // Orientation comes from the visible size, the ratio from the frame. A 1080 x 1920 frame gives
    // log2(1.46875), about 0.555, and then about 0.46 after the power.
    const float r = std::log2(1.0f + _frameSize.width / (1.2f * _frameSize.height));
    return std::clamp(std::pow(r, 1.3f), 0.2f, 0.9f);
}

float CVDevice::autoScaling(float scale, const engine::Size& size, const engine::Size& minSize,
                            const engine::Size& maxSize) {
    // Each step starts from the scale the one before left. A 100 x 100 size at scale 1 with a
    // minimum width of 200 rises to 2; a maximum height of 150 then lowers it to 1.5, under the
    // width minimum. The sides of size are divisors and must be positive.
    if (size.width * scale < minSize.width) scale = minSize.width / size.width;
    if (size.width * scale > maxSize.width) scale = maxSize.width / size.width;
    if (size.height * scale < minSize.height) scale = minSize.height / size.height;
    if (size.height * scale > maxSize.height) scale = maxSize.height / size.height;
    return scale;
}

// --- metrics ------------------------------------------------------------------------------

engine::Size CVDevice::visibleSizeLessMargin() const {
    // Twice getPadding in each orientation; change the two together.
    const float margin = isPortraitLayout() ? 36.0f : 48.0f;
    return {_visibleSize.width - margin, _visibleSize.height - margin};
}

engine::Size CVDevice::getModalTableSize() const { return visibleSizeLessMargin(); }

engine::Size CVDevice::getAlertSize() const {
    return _tablet ? engine::Size(600.0f, 400.0f) : visibleSizeLessMargin();
}

engine::Size CVDevice::getModePopupSize() const {
    // 48 is the landscape margin, as this branch is landscape only.
    if (_tablet && !isPortraitLayout()) return {500.0f, _visibleSize.height - 48.0f};
    return visibleSizeLessMargin();
}
