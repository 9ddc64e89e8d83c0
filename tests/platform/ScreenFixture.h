#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "platform/CVDevice.h"

// A screen of a given frame size on a plain GL view (no GL context), a fresh
// resource root and writable folder, the director reset and the virtual clock.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cvscreen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern + "/";
        std::filesystem::create_directories(_root + "res");
        std::filesystem::create_directories(_root + "user");
        files()->setDefaultResourceRootPath(_root + "res");
        files()->setWritablePath(_root + "user");
        director()->reset();
        engine::GLView::setCreator({});
        engine::GLView* view = engine::GLView::create("screen test");
        ASSERT_NE(view, nullptr);
        director()->setOpenGLView(view);
        setFrame(1024, 768);
    }

    void TearDown() override {
        director()->reset();
        director()->setOpenGLView(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
        files()->reset();
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static CVDevice* device() { return CVDevice::shared(); }

    // Sets the screen model up for a frame in pixels (forced), as a phone or a tablet.
    void setFrame(float width, float height, bool tablet = false) {
        device()->setDpi(tablet ? 100 : 1000);
        device()->updateScreenView(engine::Size(width, height), true);
    }

    // A resource file of the fresh root (relative name).
    void writeResource(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = _root + "res/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        files()->purgeCachedEntries();
    }

    // A plain RGBA picture of that size in the fresh resource root.
    void writePicture(const std::string& name, int width, int height) const {
        const std::filesystem::path path = _root + "res/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 255);
        engine::Image* image = engine::Image::createWithRGBA(pixels.data(), width, height);
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->saveToFile(path.string()));
        files()->purgeCachedEntries();
    }

    std::string userFolder() const { return files()->getWritablePath(); }
    std::string resourceRoot() const { return _root + "res/"; }

    void advance(double seconds, double dt = 1.0 / 60.0) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) director()->step(dt);
    }

    engine::VirtualClockScope clock;

private:
    std::string _root;
};
