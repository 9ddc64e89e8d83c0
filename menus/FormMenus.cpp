/*
 * Fills a paged menu with thumbnails of named drawings. The two concrete menus differ in the names
 * they put into _letters before the base initLetters runs; createMenu is shared. It derives the
 * row height from the screen, has the textures made for that height and then flows one button per
 * index across the pages.
 */
#include "menus/FormMenus.h"

#include "letters/CVSvgHelp.h"
#include "letters/FontHelp.h"
#include "platform/CVDevice.h"

void AbstractFormMenuView::createMenu() {
    _menuBuilding = true;
    beginPages();
    CVDevice* device = CVDevice::shared();
    const float P = device->getPadding();
    const engine::Vec2 O = device->getOrigin();
    const float H = device->sizeHeight();
    engine::Node* mode = getChildByTag(kTagPlayModeButton);
    // Without a mode button the band is 0 and the rows may start at the top edge.
    const float topBand = mode ? 1.4f * mode->getContentSize().height * mode->getScale() : 0.0f;
    // With H = 768, a band of 100 and P = 10 this gives 618 / 3.2 - 10, about 183, and drawings
    // about 128 high.
    const float rowH = (H - 1.5f * topBand) / 3.2f - P;
    const float h = 0.7f * rowH;
    CVSvgHelp* svg = CVSvgHelp::shared();
    // Falling back to h avoids a division by zero. The margin is scaled like the drawing: h = 128,
    // largest = 200 and a margin of 10 give 128 + 12.8 = 140.8.
    const float largest = svg->maxDrawHeight > 0 ? svg->maxDrawHeight : h;
    const float textureHeight = h + 2 * svg->margin * h / largest;
    // The pen width has to be set before doTextures draws with it, and the textures must exist
    // before the buttons look them up.
    svg->penWidth = ButtonMenu::setThumbnailPen(h / H * FontHelp::strokeCoefForSvgMenu() * 60.0f, h, textureHeight);
    svg->doTextures(textureHeight);
    Flow flow;
    flow.rowStartX = O.x + 3.5f * P;
    flow.firstRowY = H + O.y - topBand - rowH / 2;
    flow.rowHeight = rowH;
    flow.rightMargin = 50;
    flow.pageBottom = h;
    flow.obstacles = topBarBoxes();
    flow.x = flow.rowStartX;
    flow.y = flow.firstRowY;
    for (int u = 0; u < itemCount(); ++u) {
        ButtonMenu* button = ButtonMenu::createWithIndex(u);
        // A drawing without a button is skipped and takes no place in the flow; the others keep
        // their own index.
        if (!button) continue;
        addItemButton(button, u, flowPlace(flow, u, button->getContentSize()));
        button->setEnabled(false);
    }
    endPages(engine::Vec2(25, 0.5f * (rowH - h)));
}

FormsMenuView* FormsMenuView::create() { return engine::createDefault<FormsMenuView>(); }

const std::vector<std::string>& FormsMenuView::shapeNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order here is the order of the menu.
    static const std::vector<std::string> names = {
        "lines1",     "lines2",     "cross",      "lines3",         "square",        "rectangle",  "squarespiral",
        "linesdiag1", "linesdiag2", "linesdiag3", "triangle",       "wavestriangle", "waves2",     "courbeRectangle",
        "pentagone",  "linestar",   "star1",      "trianglespiral", "halfround1",    "halfround2", "rounds",
        "rounds1",    "ovale",      "halfmoon1",  "halfmoon2",      "star2",         "waves1",     "wavesM",
        "courbeM",    "courbeN",    "uuuu",       "courbeU",        "eeeee",         "eeeee2",     "cccc",
        "mixedline2", "infini",     "severalS",   "rounds2",        "spiral",        "spiral2",    "sun",
        "house",      "cat",        "pig",        "cat2",           "mixedline3",    "mixedline4", "cledesol2",
    };
    return names;
}

void FormsMenuView::initLetters(PX_SvgType type) {
    _letters = shapeNames();
    AbstractFormMenuView::initLetters(type);
}

AndroidMenuView* AndroidMenuView::create() { return engine::createDefault<AndroidMenuView>(); }

std::vector<std::string> AndroidMenuView::robotNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) names.push_back("android" + std::to_string(i));
    return names;
}

void AndroidMenuView::initLetters(PX_SvgType type) {
    _letters = robotNames();
    AbstractFormMenuView::initLetters(type);
}
