// The pictures held from one menu to the next: at most the cap, the one kept
// longest ago going first, and every picture file a menu's tree draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "menus/KeptPictures.h"
#include "tests/platform/ScreenFixture.h"

namespace {

class KeptPicturesTest : public ScreenTest {
protected:
    void TearDown() override {
        KeptPictures::clear();
        ScreenTest::TearDown();
    }
    static engine::TextureCache* cache() { return engine::TextureCache::getInstance(); }
    // A picture file of its own, decoded into the cache (held by the cache alone).
    std::string cachedPicture(int i) {
        const std::string name = "kept/picture" + std::to_string(i) + ".png";
        writePicture(name, 4, 4);
        EXPECT_NE(cache()->addImage(name), nullptr) << name;
        return name;
    }
    // After the frame's pool has drained and the cache purged what nobody holds.
    static bool stillDecoded(const std::string& name) {
        engine::AutoreleasePool::getInstance()->clear();
        cache()->removeUnusedTextures();
        return cache()->getTextureForKey(name) != nullptr;
    }
};

TEST_F(KeptPicturesTest, AtMostTheCapIsHeldAndThePictureKeptLongestAgoGoesFirst) {
    struct Case {
        const char* what;
        int kept;         // pictures kept in order 0, 1, ...
        int keptAgain;    // kept once more after the others (-1: none)
        std::vector<int> gone;
    };
    const int cap = static_cast<int>(KeptPictures::kCapacity);
    const Case cases[] = {
        {"as many as the cap", cap, -1, {}},
        {"three more than the cap", cap + 3, -1, {0, 1, 2}},
        {"the first kept again before the last", cap + 1, 0, {1}},
    };
    for (const Case& c : cases) {
        KeptPictures::clear();
        cache()->removeAllTextures();
        std::vector<std::string> names;
        for (int i = 0; i < c.kept; ++i) {
            names.push_back(cachedPicture(i));
            if (i == c.kept - 1 && c.keptAgain >= 0) KeptPictures::keepFile(names[c.keptAgain]);
            KeptPictures::keepFile(names.back());
        }
        EXPECT_EQ(KeptPictures::size(), std::min<size_t>(c.kept, KeptPictures::kCapacity)) << c.what;
        for (int i = 0; i < c.kept; ++i) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), i) != c.gone.end();
            EXPECT_EQ(stillDecoded(names[i]), !gone) << c.what << ": picture " << i;
        }
    }
}

TEST_F(KeptPicturesTest, EveryPictureFileDrawnDeepInATreeIsKeptAndDrawnTexturesAreNot) {
    const std::string deep = cachedPicture(1);
    const std::string nine = cachedPicture(2);
    const std::string unused = cachedPicture(3);
    std::vector<unsigned char> pixels(4 * 4 * 4, 255);
    engine::RefPtr<engine::Texture2D> drawn(engine::Texture2D::createWithData(pixels.data(), 4, 4));
    ASSERT_NE(drawn.get(), nullptr);
    {
        engine::Node* root = engine::Node::create();
        engine::Node* child = engine::Node::create();
        root->addChild(child);
        child->addChild(engine::Sprite::create(deep));
        child->addChild(engine::Scale9Sprite::create(nine));
        root->addChild(engine::Sprite::createWithTexture(drawn.get()));
        KeptPictures::keepDrawnBy(root);
    }  // the tree goes with the pool
    EXPECT_TRUE(stillDecoded(deep));
    EXPECT_TRUE(stillDecoded(nine));
    EXPECT_FALSE(stillDecoded(unused));
    EXPECT_FALSE(KeptPictures::isKept(drawn.get())) << "not a picture file";
    EXPECT_EQ(KeptPictures::size(), 2u);
}

}  // namespace
