// A saved PNG is synced before it takes the target's name, like every file
// the app writes: a power cut cannot leave a torn image under that name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "tests/support/SyncRecorder.h"

namespace {

TEST(ImageDurableTest, SavedPngIsSyncedAndItsFolderToo) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cv-image-durable-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<unsigned char> pixels(8 * 8 * 4, 200);
    engine::Image* image = engine::Image::createWithRGBA(pixels.data(), 8, 8, false);
    ASSERT_NE(image, nullptr);
    sync_recorder::clear();
    const std::filesystem::path png = folder / "page.png";
    ASSERT_TRUE(image->saveToFile(png.string(), true));
    EXPECT_TRUE(sync_recorder::wasSynced(png, false));
    EXPECT_TRUE(sync_recorder::wasSynced(folder, true));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "no temporary file left";
    engine::AutoreleasePool::getInstance()->clear();
    std::filesystem::remove_all(folder);
}

}  // namespace
