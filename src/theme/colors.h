#pragma once
// Theme-aware colours and the process-wide theme token tables behind them.
//
// Every colour constant of the client names a token slot (`HvThemeColor`); its own value is the
// built-in dark palette's, and whenever it is used it answers the colour of its slot in the active
// token table. `HvThemeTokens` holds those tables: a page table and an artwork table, both the
// built-in dark palette until the shell's theme host installs the site theme's palettes, and the
// active table, which is the page table except while artwork runs inside `withArt`.
//
//   ui::Color accent = HvColors::orange;            // resolved now, from the active table
//   HvThemeTokens::install(page, artwork, false);   // the theme host, when the site theme changes
//   HvThemeTokens::withArt([&] { paintTrophy(canvas); });
//
// UI thread only. Tables are swapped whole and never changed in place, so a table's identity tells
// whether an installation reused it.

#include <memory>
#include <type_traits>
#include <utility>

#include "src/theme/hv_palette.h"
#include "toolkit/painting/color.h"

namespace hv {

// One table of token colours, shared and immutable.
using HvTokenList = std::shared_ptr<const HvPalette::Colors>;

class HvThemeTokens {
public:
    // The built-in dark palette: the value of every theme-aware constant.
    static const HvPalette& darkPalette();

    // The colour in `slot` of the active table; a slot outside 0..42 throws std::out_of_range.
    static ui::Color colorAt(int slot);
    static ui::Color colorAt(HvToken token) { return colorAt(slotOf(token)); }

    // The palette of the current scope: the artwork palette inside `withArt`, else the page palette.
    static const HvPalette& palette();

    // Puts the site theme's palettes in force. Returns false (and changes nothing) when both equal
    // the palettes in force and the light-base flag is unchanged.
    static bool install(const HvPalette& page, const HvPalette& artwork, bool lightBase);

    // Runs `action` with the artwork table active and passes its result (or its exception) on.
    // Scopes nest; the page table comes back when the outermost one ends.
    template <class F>
    static decltype(auto) withArt(F&& action) {
        if (!enterArt()) return std::forward<F>(action)();
        struct Leave {
            ~Leave() { leaveArt(); }
        } leave;
        return std::forward<F>(action)();
    }

    // Whether colour pairs with a light variant use it: the light base of the installed theme, except
    // inside an artwork scope whose table differs from the page table.
    static bool lightBaseInEffect();

    static int artScopeDepth();
    static const HvTokenList& activeTokens();
    static const HvTokenList& pageTokens();
    static const HvTokenList& artTokens();
    static const HvTokenList& darkTokens();

    // Back to the state before any installation (the dark palette everywhere, no artwork scope).
    static void reset();

private:
    // Opens an artwork scope; false when the artwork table is the page table (nothing to switch).
    static bool enterArt();
    static void leaveArt();
};

// A colour constant bound to a token slot. Its components are those of the slot's colour in the
// active token table at the moment they are read; converting it to a `ui::Color` resolves it.
class HvThemeColor {
public:
    constexpr HvThemeColor(HvToken token, ui::Color darkValue) : token_(token), dark_(darkValue) {}

    constexpr HvToken token() const { return token_; }
    constexpr int slot() const { return slotOf(token_); }
    // The built-in dark palette's colour of the slot.
    constexpr ui::Color darkValue() const { return dark_; }

    ui::Color resolve() const { return HvThemeTokens::colorAt(slot()); }
    operator ui::Color() const { return resolve(); }  // NOLINT: a theme colour is used as a colour

    std::uint32_t value() const { return resolve().value(); }
    ui::ColorSpace colorSpace() const { return resolve().colorSpace(); }
    int alpha() const { return resolve().alpha(); }
    int red() const { return resolve().red(); }
    int green() const { return resolve().green(); }
    int blue() const { return resolve().blue(); }
    double a() const { return resolve().a(); }
    double r() const { return resolve().r(); }
    double g() const { return resolve().g(); }
    double b() const { return resolve().b(); }
    ui::Color withOpacity(double opacity) const { return resolve().withOpacity(opacity); }
    ui::Color withAlpha(int alpha) const { return resolve().withAlpha(alpha); }

    // Two constants are the same constant when they name the same slot with the same dark value.
    constexpr bool operator==(const HvThemeColor&) const = default;

private:
    HvToken token_;
    ui::Color dark_;
};

// The theme-aware constant of every token, with its dark value.
namespace HvColors {
inline constexpr HvThemeColor bg{HvToken::bg, ui::Color(0xFF080A0E)};
inline constexpr HvThemeColor bgCard{HvToken::bgCard, ui::Color(0xFF1D2125)};
inline constexpr HvThemeColor bgCardHover{HvToken::bgCardHover, ui::Color(0xFF2A2F38)};
inline constexpr HvThemeColor bgPanel{HvToken::bgPanel, ui::Color(0xFF101518)};
inline constexpr HvThemeColor bgSidebar{HvToken::bgSidebar, ui::Color(0xFF1A1C1F)};
inline constexpr HvThemeColor bgSidebarActive{HvToken::bgSidebarActive, ui::Color(0xFF1E2230)};
inline constexpr HvThemeColor bgInput{HvToken::bgInput, ui::Color(0xFF13191D)};
inline constexpr HvThemeColor bgTopBar{HvToken::bgTopBar, ui::Color(0xFF191C1F)};
inline constexpr HvThemeColor bgTab{HvToken::bgTab, ui::Color(0xFF080A0E)};
inline constexpr HvThemeColor bgTabActive{HvToken::bgTabActive, ui::Color(0xFFFF9508)};
inline constexpr HvThemeColor bgExpanded{HvToken::bgExpanded, ui::Color(0xFF21252B)};
inline constexpr HvThemeColor bgLogoDark{HvToken::bgLogoDark, ui::Color(0xFF0A0B10)};
inline constexpr HvThemeColor bgBalance{HvToken::bgBalance, ui::Color(0xFF13191D)};
inline constexpr HvThemeColor orange{HvToken::orange, ui::Color(0xFFFF9508)};
inline constexpr HvThemeColor orangeDark{HvToken::orangeDark, ui::Color(0xFFCC7A06)};
inline constexpr HvThemeColor orangeLight{HvToken::orangeLight, ui::Color(0xFFFFB858)};
inline constexpr HvThemeColor ink{HvToken::ink, ui::Color(0xFF080A0E)};
inline constexpr HvThemeColor onColor{HvToken::onColor, ui::Color(0xFFFFFFFF)};
inline constexpr HvThemeColor textPrimary{HvToken::textPrimary, ui::Color(0xFFFFFFFF)};
inline constexpr HvThemeColor textSecondary{HvToken::textSecondary, ui::Color(0xFFA0A0B0)};
inline constexpr HvThemeColor textMuted{HvToken::textMuted, ui::Color(0xFF808080)};
inline constexpr HvThemeColor textOrange{HvToken::textOrange, ui::Color(0xFFFF9508)};
inline constexpr HvThemeColor green{HvToken::green, ui::Color(0xFF4CAF50)};
inline constexpr HvThemeColor greenDark{HvToken::greenDark, ui::Color(0xFF388E3C)};
inline constexpr HvThemeColor hvgreen{HvToken::hvgreen, ui::Color(0xFF64FF6B)};
inline constexpr HvThemeColor red{HvToken::red, ui::Color(0xFFFF301F)};
inline constexpr HvThemeColor blue{HvToken::blue, ui::Color(0xFF1C64E1)};
inline constexpr HvThemeColor hvazure{HvToken::hvazure, ui::Color(0xFF1DCFF1)};
inline constexpr HvThemeColor hvpink{HvToken::hvpink, ui::Color(0xFFF941CE)};
inline constexpr HvThemeColor yellow{HvToken::yellow, ui::Color(0xFFFFFA4D)};
inline constexpr HvThemeColor gold{HvToken::gold, ui::Color(0xFFFEE932)};
// #FF301F at opacity 0.12 (31 / 255).
inline constexpr HvThemeColor injuredBg{HvToken::injuredBg, ui::Color(0x1FFF301F)};
inline constexpr HvThemeColor skillBarTrack{HvToken::skillBarTrack, ui::Color(0xFF1E1F2C)};
inline constexpr HvThemeColor border{HvToken::border, ui::Color(0xFF2A2B38)};
inline constexpr HvThemeColor borderLight{HvToken::borderLight, ui::Color(0xFF1E1F2C)};
inline constexpr HvThemeColor slate{HvToken::slate, ui::Color(0xFF494F57)};
inline constexpr HvThemeColor positionPG{HvToken::positionPG, ui::Color(0xFF55B8CE)};
inline constexpr HvThemeColor positionSG{HvToken::positionSG, ui::Color(0xFFC875BE)};
inline constexpr HvThemeColor positionSF{HvToken::positionSF, ui::Color(0xFFDB7A68)};
inline constexpr HvThemeColor positionPF{HvToken::positionPF, ui::Color(0xFFD8C965)};
inline constexpr HvThemeColor positionC{HvToken::positionC, ui::Color(0xFF76C991)};
// Black at opacity 0.5 (128 / 255) and at 0x33 / 255.
inline constexpr HvThemeColor overlay{HvToken::overlay, ui::Color(0x80000000)};
inline constexpr HvThemeColor overlayLight{HvToken::overlayLight, ui::Color(0x33000000)};
}  // namespace HvColors

// Every constant in slot order.
const std::array<HvThemeColor, hvTokenCount>& hvThemeColors();

}  // namespace hv
