/*
 * Defines compile-time colours for widgets and, at the end, a table that pairs their names with
 * their values. Each constant holds its own literal numbers, so changing one leaves its equals as
 * they were. The table reads the constants through two macros, one for RGB and one for RGBA, so a
 * changed value reaches it without a second edit. A new colour needs its own entry there.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/base/Color.h"

// The toolkit's named colours. Several names share one value; each widget
// uses the name whose role it matches.

// Widget colours.
inline constexpr engine::Color3B CV_MAIN_UI_COLOR{0, 183, 211};
inline constexpr engine::Color3B CV_SECOND_UI_COLOR{180, 180, 180};
inline constexpr engine::Color3B CV_TITLE_UI_COLOR{30, 30, 30};
inline constexpr engine::Color3B CV_TITLE_BACK_COLOR{230, 230, 230};
inline constexpr engine::Color3B CV_CONTENT_BACK_COLOR{242, 242, 242};
inline constexpr engine::Color4B CV_VIEW_TINY_BORDER_COLOR{190, 190, 190, 255};
// Alpha 0 makes it fully transparent, though its RGB part equals CV_TITLE_UI_COLOR.
inline constexpr engine::Color4B CV_VIEW_BACK_ROOTNODE_COLOR{30, 30, 30, 0};
inline constexpr engine::Color3B CV_CELLVIEW_BACK_COLOR{255, 255, 255};
inline constexpr engine::Color3B CV_CELLVIEW_HIT_COLOR{204, 204, 204};
inline constexpr engine::Color3B CV_CELL_TITLE_COLOR{30, 30, 30};
// Equal to CV_MAIN_UI_COLOR but a separate literal: a new main colour must be entered here, in
// CVBT_DEF_BACK_COLOR and in CV_BLUE_COLOR too if they are to stay equal.
inline constexpr engine::Color3B CV_CLOSE_UIBT_COLOR{0, 183, 211};
// A dark grey, whatever the name says.
inline constexpr engine::Color3B CV_ALMOSTWHITE_COLOR{90, 90, 90};
// Shares its value with CVBT_SELECTED_BACK_COLOR and CV_PURPLE_COLOR.
inline constexpr engine::Color3B CV_ALMOSTDARK_COLOR{90, 85, 165};

// Button colours.
inline constexpr engine::Color3B CVBT_DEF_BORDER_COLOR{204, 204, 204};
inline constexpr engine::Color3B CVBT_DEF_BACK_COLOR{0, 183, 211};
inline constexpr engine::Color3B CVBT_DEF_STRING_COLOR{255, 255, 255};
inline constexpr engine::Color3B CVBT_HIT_BORDER_COLOR{128, 128, 128};
inline constexpr engine::Color3B CVBT_HIT_BACK_COLOR{204, 230, 234};
// Differs from white in its green channel.
inline constexpr engine::Color3B CVBT_HIT_STRING_COLOR{255, 254, 255};
inline constexpr engine::Color3B CVBT_SELECTED_BORDER_COLOR{204, 204, 204};
inline constexpr engine::Color3B CVBT_SELECTED_BACK_COLOR{90, 85, 165};
inline constexpr engine::Color3B CVBT_IMAGE_BACK_COLOR{102, 102, 102};
inline constexpr engine::Color3B CVBT_WARNING_DEF_BORDER_COLOR{204, 204, 204};
inline constexpr engine::Color3B CVBT_WARNING_DEF_BACK_COLOR{222, 0, 49};
inline constexpr engine::Color3B CVBT_WARNING_DEF_STRING_COLOR{255, 255, 255};
inline constexpr engine::Color3B CVBT_WARNING_HIT_BORDER_COLOR{128, 128, 128};
inline constexpr engine::Color3B CVBT_WARNING_HIT_BACK_COLOR{204, 204, 204};
// Close to the main colour (0, 183, 211) but not equal to it.
inline constexpr engine::Color3B CVBT_WARNING_HIT_STRING_COLOR{45, 189, 216};
inline constexpr engine::Color3B CV_RECORD_BT_UI_COLOR{211, 31, 59};
inline constexpr engine::Color3B CV_PLAY_BT_UI_COLOR{166, 203, 12};
// One or two steps per channel away from CV_PURPLE_COLOR (90, 85, 165), so the two differ when
// compared.
inline constexpr engine::Color3B CV_STOP_BT_UI_COLOR{91, 83, 163};

// General colours.
inline constexpr engine::Color3B CV_LIGHTGRAY_COLOR{179, 179, 179};
inline constexpr engine::Color3B CV_VERY_LIGHT_COLOR{242, 242, 242};
inline constexpr engine::Color3B CV_GRAY_COLOR{101, 101, 101};
inline constexpr engine::Color3B CV_DARK_COLOR{30, 30, 30};
inline constexpr engine::Color3B CV_RED_COLOR{222, 0, 49};
inline constexpr engine::Color3B CV_ORANGE_COLOR{222, 149, 0};
inline constexpr engine::Color3B CV_GREEN_COLOR{10, 222, 29};
inline constexpr engine::Color3B CV_BLUE_COLOR{0, 183, 211};
inline constexpr engine::Color3B CV_PURPLE_COLOR{90, 85, 165};
inline constexpr engine::Color3B CV_BLUE2_COLOR{110, 150, 223};

// Every name with its value (alpha 255 for the RGB ones), for swatch screens.
struct CVNamedColor {
    // Points at the string literal made by the macros, which lives for the whole program, so no
    // copy is needed.
    std::string_view name;
    engine::Color4B color;
};

namespace cvcolors_detail {
// Adds alpha 255, since the table stores RGBA for both kinds. Being constexpr, it can be used in
// the constexpr table.
constexpr engine::Color4B opaque(const engine::Color3B& c) { return {c.r, c.g, c.b, 255}; }
}  // namespace cvcolors_detail

// The # operator takes the argument's spelling, so the entry is named exactly like the constant:
// CV_RED_COLOR gives "CV_RED_COLOR" with 222, 0, 49, 255.
#define CV_NAMED_RGB(name) CVNamedColor{#name, cvcolors_detail::opaque(name)}
// For constants that already have an alpha, which is kept: CV_VIEW_BACK_ROOTNODE_COLOR enters the
// table with alpha 0.
#define CV_NAMED_RGBA(name) CVNamedColor{#name, name}
// The count is written by hand and must grow with the list: a 42nd entry does not compile while it
// says 41. Names are unique but values are not, so a search by colour can match several entries.
inline constexpr std::array<CVNamedColor, 41> CV_NAMED_COLORS{
    CV_NAMED_RGB(CV_MAIN_UI_COLOR),
    CV_NAMED_RGB(CV_SECOND_UI_COLOR),
    CV_NAMED_RGB(CV_TITLE_UI_COLOR),
    CV_NAMED_RGB(CV_TITLE_BACK_COLOR),
    CV_NAMED_RGB(CV_CONTENT_BACK_COLOR),
    CV_NAMED_RGBA(CV_VIEW_TINY_BORDER_COLOR),
    CV_NAMED_RGBA(CV_VIEW_BACK_ROOTNODE_COLOR),
    CV_NAMED_RGB(CV_CELLVIEW_BACK_COLOR),
    CV_NAMED_RGB(CV_CELLVIEW_HIT_COLOR),
    CV_NAMED_RGB(CV_CELL_TITLE_COLOR),
    CV_NAMED_RGB(CV_CLOSE_UIBT_COLOR),
    CV_NAMED_RGB(CV_ALMOSTWHITE_COLOR),
    CV_NAMED_RGB(CV_ALMOSTDARK_COLOR),
    CV_NAMED_RGB(CVBT_DEF_BORDER_COLOR),
    CV_NAMED_RGB(CVBT_DEF_BACK_COLOR),
    CV_NAMED_RGB(CVBT_DEF_STRING_COLOR),
    CV_NAMED_RGB(CVBT_HIT_BORDER_COLOR),
    CV_NAMED_RGB(CVBT_HIT_BACK_COLOR),
    CV_NAMED_RGB(CVBT_HIT_STRING_COLOR),
    CV_NAMED_RGB(CVBT_SELECTED_BORDER_COLOR),
    CV_NAMED_RGB(CVBT_SELECTED_BACK_COLOR),
    CV_NAMED_RGB(CVBT_IMAGE_BACK_COLOR),
    CV_NAMED_RGB(CVBT_WARNING_DEF_BORDER_COLOR),
    CV_NAMED_RGB(CVBT_WARNING_DEF_BACK_COLOR),
    CV_NAMED_RGB(CVBT_WARNING_DEF_STRING_COLOR),
    CV_NAMED_RGB(CVBT_WARNING_HIT_BORDER_COLOR),
    CV_NAMED_RGB(CVBT_WARNING_HIT_BACK_COLOR),
    CV_NAMED_RGB(CVBT_WARNING_HIT_STRING_COLOR),
    CV_NAMED_RGB(CV_RECORD_BT_UI_COLOR),
    CV_NAMED_RGB(CV_PLAY_BT_UI_COLOR),
    CV_NAMED_RGB(CV_STOP_BT_UI_COLOR),
    CV_NAMED_RGB(CV_LIGHTGRAY_COLOR),
    CV_NAMED_RGB(CV_VERY_LIGHT_COLOR),
    CV_NAMED_RGB(CV_GRAY_COLOR),
    CV_NAMED_RGB(CV_DARK_COLOR),
    CV_NAMED_RGB(CV_RED_COLOR),
    CV_NAMED_RGB(CV_ORANGE_COLOR),
    CV_NAMED_RGB(CV_GREEN_COLOR),
    CV_NAMED_RGB(CV_BLUE_COLOR),
    CV_NAMED_RGB(CV_PURPLE_COLOR),
    CV_NAMED_RGB(CV_BLUE2_COLOR),
};
#undef CV_NAMED_RGB
#undef CV_NAMED_RGBA
