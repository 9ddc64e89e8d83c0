// What a child sees of the item menus: every item clear of the buttons and
// inside the screen, on every page of every menu and in the tracing screen,
// at 4:3, 16:9 and 16:10; thumbnails drawn with a pen of one rule in every
// menu; words the same size in every handwriting style.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "letters/CVSvgHelp.h"
#include "tests/menus/MenuKinds.h"
#include "tests/menus/MenusFixture.h"
#include "tracing/TracingLayer.h"
#include "tracing/WordTracingLayer.h"

namespace {

struct Screen {
    const char* name;
    float width;
    float height;
};

const Screen kScreens[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"16:10", 1280, 800}};

// The cursive styles this edition ships.
const PX_FontStyle kStyles[] = {PX_FontStyle_CursiveFR,  PX_FontStyle_CursiveFRNoLoop, PX_FontStyle_CursiveDN,
                                PX_FontStyle_CursiveZB,  PX_FontStyle_CursiveUK,       PX_FontStyle_CursiveHWT,
                                PX_FontStyle_CursiveJarman, PX_FontStyle_CursiveSwiss};

// A node's box in world space, as the scene dump gives it (no rotation here).
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                        std::fabs(high.y - low.y));
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

class MenuLookTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        TracingModel::shared()->redoTracingLayer();
    }
    // The buttons shown over the menu: its top bar and the tracing layer's.
    static std::vector<const engine::Node*> shownButtons(const AbstractTracingMenuView* menu) {
        std::vector<const engine::Node*> buttons;
        for (int tag = AbstractTracingMenuView::kTagBackButton; tag <= AbstractTracingMenuView::kTagListButton; ++tag) {
            if (const engine::Node* button = menu->getChildByTag(tag); button && shown(button)) buttons.push_back(button);
        }
        if (const engine::Node* layer = menu->getChildByTag(AbstractTracingMenuView::kTagTracingLayer)) {
            for (int tag : {TracingLayer::kTagResetButton, TracingLayer::kTagOptionsButton, TracingLayer::kTagNextButton}) {
                if (const engine::Node* button = layer->getChildByTag(tag); button && shown(button))
                    buttons.push_back(button);
            }
        }
        return buttons;
    }
    // Every item seen lies inside the visible area and over no button; the
    // number of items seen.
    int expectClear(const AbstractTracingMenuView* menu, const std::string& where) {
        const engine::Rect visible(device()->getOrigin(), device()->getWinSize());
        const std::vector<const engine::Node*> buttons = shownButtons(menu);
        int seen = 0;
        for (ButtonMenu* item : menu->getButtons()) {
            if (!item || !shown(item) || item->getScale() < 0.01f) continue;
            ++seen;
            const engine::Rect box = worldBox(item);
            EXPECT_TRUE(box.getMinX() >= visible.getMinX() - 0.5f && box.getMaxX() <= visible.getMaxX() + 0.5f &&
                        box.getMinY() >= visible.getMinY() - 0.5f && box.getMaxY() <= visible.getMaxY() + 0.5f)
                << where << ": " << item->getName() << " is cut off";
            for (const engine::Node* button : buttons) {
                EXPECT_FALSE(overlap(box, worldBox(button)))
                    << where << ": " << item->getName() << " under the button " << button->getTag();
            }
        }
        return seen;
    }
    // Each page of the menu, settled, is clear of the buttons.
    void expectEveryPageClear(AbstractTracingMenuView* menu, const std::string& where) {
        auto* paged = dynamic_cast<PaginationView*>(menu);
        const int pages = paged ? paged->pageCount() : 1;
        for (int page = 0; page < pages; ++page) {
            EXPECT_GT(expectClear(menu, where + ", page " + std::to_string(page)), 0) << where << ", page " << page;
            if (paged) paged->moveToPage(true);
            advance(PaginationView::kPageSlide + 0.1);
        }
    }
};

TEST_F(MenuLookTest, EveryPageOfEveryMenuLiesClearOfTheButtonsOnEveryScreen) {
    for (const Screen& screen : kScreens) {
        for (const MenuKind& kind : menuKinds()) {
            director()->reset();
            setFrame(screen.width, screen.height);
            AbstractTracingMenuView* menu = openMenu(kind.create());
            ASSERT_NE(menu->getChildByTag(AbstractTracingMenuView::kTagBackButton), nullptr) << screen.name;
            expectEveryPageClear(menu, std::string(kind.name) + " at " + screen.name);
        }
    }
}

TEST_F(MenuLookTest, TheWordsOfEveryStyleLieClearOfTheButtonsInTheMenuAndWhileTraced) {
    for (const Screen& screen : kScreens) {
        for (PX_FontStyle style : kStyles) {
            director()->reset();
            setFrame(screen.width, screen.height);
            TracingModel::shared()->setFontStyle(style);
            auto* words = openMenu(WordsMenuView::create());
            const std::string where = "style " + std::to_string(style) + " at " + screen.name;
            expectEveryPageClear(words, where);
            // The longest word of the list, traced: at the top, clear of Back, Reset, options and Next.
            int longest = 0;
            for (int i = 0; i < static_cast<int>(words->getButtons().size()); ++i) {
                if (words->buttonAt(i) && words->buttonAt(i)->getContentSize().width >
                                              words->buttonAt(longest)->getContentSize().width)
                    longest = i;
            }
            words->buttonChoiceDone(longest, longest + AbstractTracingMenuView::kItemTagBase);
            advance(1.0);
            ASSERT_TRUE(words->isInTracing()) << where;
            ASSERT_GE(shownButtons(words).size(), 3u) << where << ": the tracing layer's buttons";
            EXPECT_EQ(expectClear(words, where + ", traced"), 1) << where;
        }
    }
}

// A letter or digit chosen: while it is traced, its button flown aside lies
// clear of Back, Reset, options and Next (the drawing menus hide it).
TEST_F(MenuLookTest, TheChosenLetterLiesClearOfTheButtonsWhileTraced) {
    const std::vector<MenuKind> letterMenus(menuKinds().begin(), menuKinds().begin() + 3);
    for (const Screen& screen : kScreens) {
        for (const MenuKind& kind : letterMenus) {
            for (bool last : {false, true}) {
                director()->reset();
                setFrame(screen.width, screen.height);
                AbstractTracingMenuView* menu = openMenu(kind.create());
                const int item = last ? static_cast<int>(menu->getButtons().size()) - 1 : 0;
                ASSERT_NE(menu->buttonAt(item), nullptr);
                menu->buttonChoiceDone(item, item + AbstractTracingMenuView::kItemTagBase);
                advance(3.5);
                const std::string where = std::string(kind.name) + " at " + screen.name + ", item " + std::to_string(item);
                ASSERT_TRUE(menu->isInTracing()) << where;
                ASSERT_GE(shownButtons(menu).size(), 3u) << where << ": the tracing layer's buttons";
                EXPECT_EQ(expectClear(menu, where + ", traced"), 1) << where;
            }
        }
    }
}

// The widest stroke across the thumbnail, measured as a child sees it: twice
// the inked area over the length of its outline (both sides of a stroke).
float strokeWidthOf(const std::vector<unsigned char>& rgba, int width, int height) {
    auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] > 128;
    };
    int area = 0, outline = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!inked(x, y)) continue;
            ++area;
            if (!inked(x - 1, y) || !inked(x + 1, y) || !inked(x, y - 1) || !inked(x, y + 1)) ++outline;
        }
    }
    return outline > 0 ? 2.0f * static_cast<float>(area) / static_cast<float>(outline) : 0.0f;
}

class PenTest : public MenuLookTest, public ::testing::WithParamInterface<MenuKind> {};

// Every menu's thumbnails are drawn with a pen of at least 6 % of the tallest
// thumbnail of the menu (the rule is 8 % of the ink's height; a shape's or a
// word's thumbnail is a little taller than its ink).
TEST_P(PenTest, ThumbnailsAreDrawnWithAPenOfTheSameShareOfTheirHeight) {
    AbstractTracingMenuView* menu = openMenu(GetParam().create());
    float tallest = 0;
    for (ButtonMenu* button : menu->getButtons()) {
        if (button) tallest = std::max(tallest, button->getContentSize().height);
    }
    ASSERT_GT(tallest, 0);
    CVSvgHelp* svg = CVSvgHelp::shared();
    std::vector<CVSvg*> models;
    for (const auto& entry : svg->models) models.push_back(entry.second);
    ASSERT_FALSE(models.empty());
    float thinnest = 1e9f;
    for (size_t i = 0; i < models.size() && i < 6; ++i) {
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
        if (!svg->renderThumbnail(models[i], rgba, width, height)) continue;
        thinnest = std::min(thinnest, strokeWidthOf(rgba, width, height));
    }
    EXPECT_GE(thinnest, 0.06f * tallest) << "tallest thumbnail " << tallest;
}

INSTANTIATE_TEST_SUITE_P(Menus, PenTest, ::testing::ValuesIn(menuKinds()));

// "cat" in the words menu has the same size in every style (its letters'
// models share one canvas and baseline).
TEST_F(MenuLookTest, AWordHasTheSameSizeInTheMenuOfEveryStyle) {
    std::vector<std::pair<PX_FontStyle, engine::Size>> sizes;
    for (PX_FontStyle style : kStyles) {
        director()->reset();
        TracingModel::shared()->setFontStyle(style);
        auto* words = openMenu(WordsMenuView::create());
        ButtonMenu* cat = words->buttonAt(0);
        ASSERT_NE(cat, nullptr);
        ASSERT_EQ(cat->getWord(), "cat");
        sizes.emplace_back(style, cat->getContentSize());
    }
    const engine::Size first = sizes.front().second;
    for (const auto& [style, size] : sizes) {
        EXPECT_NEAR(size.height, first.height, 0.15f * first.height) << "style " << style;
        EXPECT_NEAR(size.width, first.width, 0.25f * first.width) << "style " << style;
    }
}

}  // namespace
