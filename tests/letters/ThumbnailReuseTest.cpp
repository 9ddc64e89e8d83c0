/*
 * Checks when CVSvgManager hands a kept thumbnail back and when the menu has to draw a new one.
 * Two tests build the same menu repeatedly through the shared helper and compare texture pointers;
 * the third calls keepThumbnail and getThumbnail directly. The first texture is held in a RefPtr,
 * so it stays alive after the helper's cache is emptied and its address cannot be given to a new
 * texture.
 */
#include <gtest/gtest.h>

#include "LettersTestSupport.h"
#include "engine/base/Ref.h"

namespace {

// The letter "a" thumbnail of a fresh menu build at the given height and pen.
engine::Texture2D* buildMenuThumbnail(CVSvgHelp* help, float height, float pen) {
    // The suffix goes into the texture key, so it must be set before doTextures and match the key
    // asked for below.
    help->resetCache("-letter");
    help->prepareLetters({"a", "b"}, 0);
    help->penWidth = pen;
    help->doTextures(height);
    return help->getTextureForKey("one-cubic.svg-letter");
}

}  // namespace

using ThumbnailReuseTest = LettersTest;

TEST_F(ThumbnailReuseTest, AMenuBuiltAgainReusesTheKeptThumbnails) {
    engine::RefPtr<engine::Texture2D> first = buildMenuThumbnail(help, 50, 10);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPixelsWide(), 60);  // drawRect 240 x 190 at scale 50 / 200
    // 190 x 0.25 is 47.5, which comes out as 47.
    EXPECT_EQ(first->getPixelsHigh(), 47);
    help->resetCache("");
    EXPECT_EQ(buildMenuThumbnail(help, 50, 10), first.get());
}

TEST_F(ThumbnailReuseTest, AnotherLookOrANewLoadDrawsAgain) {
    engine::RefPtr<engine::Texture2D> first = buildMenuThumbnail(help, 50, 10);
    ASSERT_TRUE(first);
    engine::RefPtr<engine::Texture2D> thinner = buildMenuThumbnail(help, 50, 6);
    ASSERT_TRUE(thinner);
    EXPECT_NE(thinner.get(), first.get());
    // Same pen as thinner, so only the scale differs: 240 x 25 / 200 gives 30 pixels.
    engine::RefPtr<engine::Texture2D> smaller = buildMenuThumbnail(help, 25, 6);
    ASSERT_TRUE(smaller);
    EXPECT_NE(smaller.get(), thinner.get());
    EXPECT_EQ(smaller->getPixelsWide(), 30);
    // The byte cache emptied (a new style) drops its thumbnails.
    CVSvgManager::shared()->clearAndLoad("");
    engine::Texture2D* reloaded = buildMenuThumbnail(help, 25, 6);
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, smaller.get());
}

TEST_F(ThumbnailReuseTest, OnlyTheCachedBytesKeepAThumbnail) {
    CVSvgManager* files = CVSvgManager::shared();
    const engine::Data bytes = files->getDataFromFileName("one-cubic.svg");
    ASSERT_FALSE(bytes.isNull());
    const engine::Data other(reinterpret_cast<const unsigned char*>("<svg/>"), 6);
    const ThumbnailLook look{0.5f, 10, engine::Rect(80, 90, 240, 190)};
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithData(nullptr, 4, 4);
    files->keepThumbnail("one-cubic.svg", other, look, texture.get());
    EXPECT_EQ(files->getThumbnail("one-cubic.svg", bytes, look), nullptr);
    // Nothing was loaded under this name here, so there are no cached bytes to tie the thumbnail
    // to.
    files->keepThumbnail("unread.svg", other, look, texture.get());
    EXPECT_EQ(files->getThumbnail("unread.svg", other, look), nullptr);
    files->keepThumbnail("one-cubic.svg", bytes, look, texture.get());
    EXPECT_EQ(files->getThumbnail("one-cubic.svg", bytes, look), texture.get());
    EXPECT_EQ(files->getThumbnail("one-cubic.svg", other, look), nullptr);
    ThumbnailLook wider = look;
    wider.penWidth = 12;
    EXPECT_EQ(files->getThumbnail("one-cubic.svg", bytes, wider), nullptr);
}
