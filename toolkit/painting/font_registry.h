#pragma once
// FontRegistry: the process-wide list of fonts the client draws with (created on first use; needs a
// QGuiApplication).
//
// At start the client (and every test that measures text) calls ensureBundledFontsLoaded(), which
// registers each font file of the bundled fonts folder with Qt once. The folder is found through, in this
// order: the HV_ASSETS_DIR environment variable (the assets folder; fonts are in its "fonts" sub-folder),
// an "assets" folder beside the executable or one level up, HV_SOURCE_DIR/assets (set by ctest), and
// the assets of the source tree the library was built from.
//
// Styles name families the way the client does; the registry maps those names to the families the files
// register and adds each family's own fallbacks:
//   "RedHatDisplay"   -> "Red Hat Display", then "HvSymbols"
//   "BigShoulders"    -> "Big Shoulders Display"
//   "PlayfairDisplay" -> "Playfair Display", then "RedHatDisplay", then "HvSymbols"
//   "Ionicons", "Feather" -> the icon fonts of the same names
// A registered family may also be named directly. Names that match nothing are skipped, so a missing
// fallback (for example "HvSymbols" before its file exists) never pulls in an arbitrary system font.
//
// Fallback chain: after a style's own families comes the registry's fixed chain of open-licensed fallback
// families, one or more per script (Latin, Greek and Cyrillic; Hebrew; Arabic; Devanagari; Thai and other
// scripts of South and South-East Asia; Chinese, Japanese and Korean ordered by the text's locale; symbols;
// the colour emoji font; a last resort with wide coverage), so that a glyph the client fonts lack comes from
// a font the client ships rather than from whatever the machine has installed. The files come from pinned
// Debian font packages (scripts/setup installs them; assets/fonts/README.md lists packages and licences)
// and are registered by path. Each file is looked for in, in this order: the HV_FALLBACK_FONTS_DIR
// environment variable, the fonts folder's "fallback" sub-folder (for a packaged client) and the folders the
// Debian packages install to.
//
// Font changes: every change of Qt's font database (QGuiApplication::fontDatabaseChanged) that the
// registry did not cause itself raises epoch() by one and notifies the listeners, so that caches keyed by
// the epoch (measured labels, laid-out painters) are dropped and texts lay out again.

#include <QGuiApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/core/listenable.h"

namespace ui {

class FontRegistry {
public:
    static FontRegistry& instance();

    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Registers the bundled fonts the first time it is called; later calls do nothing. Returns the number
    // of families available afterwards (0 when the folder cannot be found).
    int ensureBundledFontsLoaded();
    // Registers every .ttf and .otf file in `directory` (not recursive). Returns the files registered.
    int registerFontsIn(const QString& directory);
    // Registers one file; false when Qt cannot read it.
    bool registerFontFile(const QString& path);

    // The assets folder and its fonts sub-folder, found as described above.
    static std::optional<QString> locateAssetsDirectory();
    static std::optional<QString> locateFontsDirectory();

    // The families to hand to QFont::setFamilies for a style's family and fallback list: the family, its
    // own fallbacks, then the style's fallbacks, each mapped and without repeats. Empty when nothing
    // matches (the caller then uses defaultFamilies()).
    QStringList resolveFamilies(const std::optional<std::string>& family,
                                const std::vector<std::string>& fallback = {}) const;
    // Everything to hand to QFont::setFamilies for a style: resolveFamilies() (or defaultFamilies() when
    // that is empty), then the fallback chain, without repeats.
    //
    // Qt 6.4 keeps one fallback engine per first family, size, weight and script and reuses it for every
    // later font with the same first family, whatever families follow. So a font's fallback list must not
    // vary with anything but its first family: the chain here is the same for every style, and text in
    // Chinese, Japanese or Korean, whose glyphs depend on the locale, gets a font of its own that starts
    // with the locale's face (cjkFamilies()).
    QStringList fontFamilies(const std::optional<std::string>& family,
                             const std::vector<std::string>& fallback = {}) const;
    // The registered fallback families in chain order; the Chinese, Japanese and Korean faces are ordered
    // for `locale` (a BCP 47 tag: Japanese first for "ja", Korean for "ko", Traditional Chinese for
    // "zh-Hant", "zh-TW", "zh-MO", Hong Kong for "zh-HK", Simplified Chinese otherwise).
    QStringList fallbackFamilies(const std::optional<std::string>& locale = std::nullopt) const;
    // The families for Chinese, Japanese and Korean text in `locale`: the locale's face, then the rest of
    // the chain. Empty when the CJK faces are not registered.
    QStringList cjkFamilies(const std::optional<std::string>& locale) const;
    // The colour emoji family, when its file was registered.
    std::optional<QString> emojiFamily() const;
    // The path of a fallback font file, found as described above; empty when it is nowhere.
    static QString locateFallbackFontFile(const QString& fileName);
    // Fallback font files that could not be found when the bundled fonts were loaded.
    const QStringList& missingFallbackFiles() const { return missingFallbackFiles_; }

    // The registered family a client name stands for, if any.
    std::optional<QString> registeredFamily(const std::string& name) const;
    bool hasFamily(const std::string& name) const { return registeredFamily(name).has_value(); }

    // Maps a client name to a family (a registered family or another client name) with its fallbacks.
    void setAlias(const std::string& name, const std::string& family, std::vector<std::string> fallback = {});

    // Families used when a style names none: the registry's default family when set (and registered),
    // else the head of the fallback chain, else (no fallback fonts at all) the application's default font.
    void setDefaultFamily(std::optional<std::string> name);
    QStringList defaultFamilies() const;

    // Counts the font database changes made outside the registry (0 at start).
    int epoch() const { return epoch_; }
    // Called after each such change.
    [[nodiscard]] Remover addFontsChangedListener(std::function<void()> listener);
    // Called after every change of the font database, including the registry's own registrations (the
    // text engine drops its metric caches here).
    [[nodiscard]] Remover addFontDatabaseListener(std::function<void()> listener);

private:
    FontRegistry();
    void connectToApplication();
    void onFontDatabaseChanged();
    void registerFallbackFonts();
    void appendResolved(const std::string& name, QStringList& out, std::set<std::string>& seen,
                        int depth) const;

    struct Alias {
        std::string family;
        std::vector<std::string> fallback;
    };
    std::map<std::string, Alias> aliases_;
    std::set<QString> registered_;  // families known to Qt's database through the registry
    QStringList missingFallbackFiles_;
    mutable std::optional<std::set<QString>> databaseFamilies_;  // Qt's list, cached until it changes
    std::optional<std::string> defaultFamily_;
    QPointer<QGuiApplication> connectedApp_;
    bool bundledLoaded_ = false;
    int registering_ = 0;
    int epoch_ = 0;
    ChangeNotifier fontsChanged_;
    ChangeNotifier databaseChanged_;
};

}  // namespace ui
