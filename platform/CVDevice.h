#pragma once

#include <string>

#include "engine/base/Math.h"
#include "platform/CVSingleton.h"

// The screen model: sets the GL view up for a frame size (design resolution
// 1024 x 768, no border, resource folder, content scale, search paths), keeps
// the frame, visible size and origin, the app, user and sharable folders and
// the app version, and answers every screen's layout questions.
//
// "Portrait" is a visible width strictly below the visible height; a square
// screen counts as landscape.
class CVDevice : public CVSingleton<CVDevice> {
public:
    static constexpr float kDesignWidth = 1024.0f;
    static constexpr float kDesignHeight = 768.0f;

    // --- set-up and state ----------------------------------------------------
    // Does nothing when not forced and the frame size is the stored one.
    void updateScreenView(const engine::Size& frameSize, bool force);
    // App, user and sharable folders and the version of "base/version.txt".
    void prepareVersion();

    void orientationChanged(int orientation) { _orientation = orientation; }
    int getOrientation() const { return _orientation; }
    bool isFirstCall() const { return _firstCall; }
    void setFirstCallEnd() { _firstCall = false; }
    void resetFirstCallForTests() { _firstCall = true; }

    std::string getVersion() const { return _version; }
    std::string getAppRoot() const { return _appRoot; }
    std::string getUserRoot() const { return _userRoot; }
    std::string getSharableRoot() const { return _sharableRoot; }
    std::string getResourceFolder() const { return _resourceFolder; }

    engine::Size getFrameSize() const { return _frameSize; }
    engine::Size getWinSize() const { return _visibleSize; }
    float sizeWidth() const { return _visibleSize.width; }
    float sizeHeight() const { return _visibleSize.height; }
    engine::Vec2 getOrigin() const { return _visibleOrigin; }
    float getContentScaleFactor() const { return _contentScaleFactor; }
    int getMaxTextureSize() const { return static_cast<int>(_maxTextureSize); }
    bool isTablet() const { return _tablet; }

    // Read from the engine at construction; the host or a test may replace it.
    void setDpi(int dpi) { _dpi = dpi; }
    int getDpi() const { return _dpi; }

    // --- shape tests -----------------------------------------------------------
    bool isPortraitLayout() const;
    bool isNearSquareSize() const;
    bool isTooStretched(bool strict) const;
    bool isBitStretched() const;
    // Frame diagonal in inches.
    float computeDiagonal();
    // Design units per inch of screen.
    float oneInchPixelValue();

    // --- scale rules -------------------------------------------------------------
    float basicScaledHeight(bool portraitAsOne) const;
    float basicButtonScaledHeight(bool big);
    float smallerBasicButtonScale();
    float smallScaleForPortraitLike() const;
    // The scale adjusted so that size x scale stays within the bounds; the
    // height bounds are applied last and win.
    static float autoScaling(float scale, const engine::Size& size, const engine::Size& minSize,
                             const engine::Size& maxSize);

    // --- UI metrics (design units) -------------------------------------------
    float getFontSize() const { return _tablet ? 23.0f : 28.0f; }
    float getPadding() const { return isPortraitLayout() ? 18.0f : 24.0f; }
    float getTitleHeight() const { return 60.0f; }
    engine::Size getButtonSize() const { return {220.0f, 44.0f}; }
    engine::Size getModalTableSize() const;
    engine::Size getParentControlNodeSize() const { return getModalTableSize(); }
    engine::Size getAlertSize() const;
    engine::Size getModePopupSize() const;
    engine::Size getAlertButtonSize() const { return {160.0f, 40.0f}; }
    engine::Size getMultiButtonImageSize() const { return {220.0f, 34.0f}; }
    engine::Size getMultiButtonTextImageSize() const { return {220.0f, 42.0f}; }
    engine::Size getLargeButtonTextImageSize() const { return {310.0f, 42.0f}; }
    engine::Size getMultiButtonSize() const { return {220.0f, 34.0f}; }
    engine::Size getButtonFooterSize() const { return {220.0f, 34.0f}; }
    float getCellFontSize() const { return 26.0f; }
    float getCellPadding() const { return 24.0f; }
    float getButtonSpacer() const { return 8.0f; }
    float getButtonCellHeight() const { return 34.0f; }
    float getButtonFooterHeight() const { return 80.0f; }
    float getCellHeight() const { return 60.0f; }
    float getCellHeaderHeight() const { return 80.0f; }
    float getCellFooterHeight() const { return 94.0f; }
    float getCellHeaderFontSize() const { return 26.0f; }
    float getCellFooterFontSize() const { return 26.0f; }
    float getParentControlButtonWidth() const { return 52.0f; }
    float getParentControlButtonSpace() const { return 14.0f; }
    float getHeaderHeightForParent() const { return 200.0f; }
    float getCellHeightForReport() const { return 42.0f; }
    float getCellHeightForReportDetail() const { return _visibleSize.height / 2.0f; }
    float getScaleForMenuLangButton() const { return _tablet ? 1.0f : 1.2f; }

    // The resource folder of a frame size and its content scale.
    static std::string resourceFolderForFrame(const engine::Size& frameSize);
    static float contentScaleForFolder(const std::string& folder);
    // The largest texture side allowed for a GL limit.
    static float maxTextureSideForLimit(int glLimit);

private:
    friend class CVSingleton<CVDevice>;
    CVDevice();

    // The visible size minus the margin of the orientation (36 / 48).
    engine::Size visibleSizeLessMargin() const;
    float safeDpi();

    bool _firstCall = true;
    bool _tablet = false;
    int _dpi = 0;
    int _orientation = 0;
    engine::Size _frameSize;
    engine::Size _visibleSize;
    engine::Vec2 _visibleOrigin;
    std::string _sharableRoot;
    std::string _userRoot;
    std::string _appRoot;
    std::string _resourceFolder = "sd";
    std::string _version;
    float _contentScaleFactor = 1.0f;
    float _maxTextureSize = 0.0f;
};
