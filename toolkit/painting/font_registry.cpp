#include "toolkit/painting/font_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

// Aliases may name other aliases; a cycle stops here instead of recursing forever.
constexpr int kMaxAliasDepth = 8;

// The fallback chain, in order. Qt takes each character from the first family that has it, so the order
// decides overlaps: the Latin face before the script faces (which repeat some Latin), the script faces
// before the CJK faces (which carry Latin, Greek, Cyrillic and many symbols), text symbols before the
// colour emoji (emoji sequences get the emoji font directly from the text engine, so a symbol that is also
// an emoji draws as text unless it asks for emoji presentation), and a wide last resort that also holds
// the variation selectors and other invisible marks no other face maps.
struct FallbackFace {
    const char* family;
    std::vector<const char*> files;
};

const std::vector<FallbackFace>& fallbackFaces() {
    static const std::vector<FallbackFace> faces = {
        {"Noto Sans",
         {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf"}},
        {"Noto Sans Hebrew", {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf"}},
        {"Noto Sans Arabic", {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"}},
        {"Noto Sans Devanagari", {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"}},
        {"Noto Sans Thai", {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"}},
        {"Noto Sans Armenian", {"NotoSansArmenian-Regular.ttf", "NotoSansArmenian-Bold.ttf"}},
        {"Noto Sans Georgian", {"NotoSansGeorgian-Regular.ttf", "NotoSansGeorgian-Bold.ttf"}},
        {"Noto Sans Bengali", {"NotoSansBengali-Regular.ttf", "NotoSansBengali-Bold.ttf"}},
        {"Noto Sans Gurmukhi", {"NotoSansGurmukhi-Regular.ttf", "NotoSansGurmukhi-Bold.ttf"}},
        {"Noto Sans Gujarati", {"NotoSansGujarati-Regular.ttf", "NotoSansGujarati-Bold.ttf"}},
        {"Noto Sans Oriya", {"NotoSansOriya-Regular.ttf", "NotoSansOriya-Bold.ttf"}},
        {"Noto Sans Tamil", {"NotoSansTamil-Regular.ttf", "NotoSansTamil-Bold.ttf"}},
        {"Noto Sans Telugu", {"NotoSansTelugu-Regular.ttf", "NotoSansTelugu-Bold.ttf"}},
        {"Noto Sans Kannada", {"NotoSansKannada-Regular.ttf", "NotoSansKannada-Bold.ttf"}},
        {"Noto Sans Malayalam", {"NotoSansMalayalam-Regular.ttf", "NotoSansMalayalam-Bold.ttf"}},
        {"Noto Sans Sinhala", {"NotoSansSinhala-Regular.ttf", "NotoSansSinhala-Bold.ttf"}},
        {"Noto Sans Lao", {"NotoSansLao-Regular.ttf", "NotoSansLao-Bold.ttf"}},
        {"Noto Sans Khmer", {"NotoSansKhmer-Regular.ttf", "NotoSansKhmer-Bold.ttf"}},
        {"Noto Sans Myanmar", {"NotoSansMyanmar-Regular.ttf", "NotoSansMyanmar-Bold.ttf"}},
        {"Noto Sans Ethiopic", {"NotoSansEthiopic-Regular.ttf", "NotoSansEthiopic-Bold.ttf"}},
        {"Noto Sans Thaana", {"NotoSansThaana-Regular.ttf", "NotoSansThaana-Bold.ttf"}},
        // One collection file per weight holds every CJK face; fallbackFamilies() orders them by locale.
        {"Noto Sans CJK SC", {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"}},
        {"Noto Sans Symbols", {"NotoSansSymbols-Regular.ttf", "NotoSansSymbols-Bold.ttf"}},
        {"Noto Sans Symbols2", {"NotoSansSymbols2-Regular.ttf"}},
        {"Noto Sans Math", {"NotoSansMath-Regular.ttf"}},
        {"Noto Color Emoji", {"NotoColorEmoji.ttf"}},
        {"DejaVu Sans", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}},
    };
    return faces;
}

constexpr const char* kEmojiFamily = "Noto Color Emoji";

// Where the Debian packages put the files (fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji,
// fonts-dejavu-core).
const char* const kPackageFontFolders[] = {
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype/dejavu",
};

// The CJK faces in the order that suits a locale: its own face first, then the others.
QStringList cjkFacesFor(const std::optional<std::string>& locale) {
    QString tag =
        locale ? QString::fromStdString(*locale).toLower().replace(QChar('_'), QChar('-')) : QString();
    const QStringList parts = tag.split(QChar('-'), Qt::SkipEmptyParts);
    const QString language = parts.value(0);
    auto has = [&](const char* part) { return parts.contains(QLatin1String(part)); };
    QString first = QStringLiteral("SC");
    if (language == QLatin1String("ja")) {
        first = QStringLiteral("JP");
    } else if (language == QLatin1String("ko")) {
        first = QStringLiteral("KR");
    } else if (language == QLatin1String("zh") && !has("hans")) {
        if (has("hk")) {
            first = QStringLiteral("HK");
        } else if (has("hant") || has("tw") || has("mo")) {
            first = QStringLiteral("TC");
        }
    }
    QStringList order = {first};
    for (const char* region : {"SC", "TC", "HK", "JP", "KR"}) {
        if (!order.contains(QLatin1String(region))) order.append(QLatin1String(region));
    }
    QStringList families;
    for (const QString& region : order) families.append(QStringLiteral("Noto Sans CJK ") + region);
    return families;
}

std::optional<QString> envDirectory(const char* name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty()) return std::nullopt;
    return value;
}

}  // namespace

FontRegistry& FontRegistry::instance() {
    static FontRegistry* registry = new FontRegistry();  // lives for the process; Qt signals refer to it
    registry->connectToApplication();
    return *registry;
}

void FontRegistry::connectToApplication() {
    // The application may come after the registry's first use (or be replaced, as between test runs).
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || app == connectedApp_) return;
    connectedApp_ = app;
    QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [this] { onFontDatabaseChanged(); });
}

FontRegistry::FontRegistry() {
    aliases_["RedHatDisplay"] = {"Red Hat Display", {"HvSymbols"}};
    aliases_["BigShoulders"] = {"Big Shoulders Display", {}};
    aliases_["PlayfairDisplay"] = {"Playfair Display", {"RedHatDisplay", "HvSymbols"}};
    aliases_["Ionicons"] = {"Ionicons", {}};
    aliases_["Feather"] = {"Feather", {}};
}

void FontRegistry::onFontDatabaseChanged() {
    databaseFamilies_.reset();
    // The registry's own registrations change the database too; they only refresh the metric caches.
    databaseChanged_.notifyListeners();
    if (registering_ > 0) return;
    ++epoch_;
    fontsChanged_.notifyListeners();
}

std::optional<QString> FontRegistry::locateAssetsDirectory() {
    auto hasFonts = [](const QString& dir) { return QFileInfo(QDir(dir).filePath("fonts")).isDir(); };
    if (auto dir = envDirectory("HV_ASSETS_DIR"); dir && hasFonts(*dir)) return QDir(*dir).absolutePath();
    if (QCoreApplication::instance()) {
        const QDir appDir(QCoreApplication::applicationDirPath());
        for (const QString& rel : {QStringLiteral("assets"), QStringLiteral("../assets")}) {
            const QString candidate = appDir.filePath(rel);
            if (hasFonts(candidate)) return QDir(candidate).absolutePath();
        }
    }
    if (auto root = envDirectory("HV_SOURCE_DIR")) {
        const QString candidate = QDir(*root).filePath("assets");
        if (hasFonts(candidate)) return QDir(candidate).absolutePath();
    }
    // Last resort for development builds: the source tree this file was compiled from
    // (<root>/toolkit/painting/font_registry.cpp), when it is still there.
    const QString source = QFileInfo(QStringLiteral(__FILE__)).absolutePath();
    const QString candidate = QDir(source).filePath(QStringLiteral("../../assets"));
    if (QFileInfo(source).isAbsolute() && hasFonts(candidate)) return QDir(candidate).absolutePath();
    return std::nullopt;
}

std::optional<QString> FontRegistry::locateFontsDirectory() {
    auto assets = locateAssetsDirectory();
    if (!assets) return std::nullopt;
    return QDir(*assets).filePath("fonts");
}

int FontRegistry::ensureBundledFontsLoaded() {
    if (!bundledLoaded_) {
        bundledLoaded_ = true;
        if (auto dir = locateFontsDirectory()) registerFontsIn(*dir);
        registerFallbackFonts();
    }
    return int(registered_.size());
}

QString FontRegistry::locateFallbackFontFile(const QString& fileName) {
    QStringList folders;
    if (auto dir = envDirectory("HV_FALLBACK_FONTS_DIR")) folders.append(*dir);
    if (auto fonts = locateFontsDirectory())
        folders.append(QDir(*fonts).filePath(QStringLiteral("fallback")));
    for (const char* folder : kPackageFontFolders) folders.append(QString::fromLatin1(folder));
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

void FontRegistry::registerFallbackFonts() {
    missingFallbackFiles_.clear();
    for (const FallbackFace& face : fallbackFaces()) {
        for (const char* file : face.files) {
            const QString name = QString::fromLatin1(file);
            const QString path = locateFallbackFontFile(name);
            if (path.isEmpty() || !registerFontFile(path)) missingFallbackFiles_.append(name);
        }
    }
    if (!missingFallbackFiles_.isEmpty()) {
        qWarning("Fallback fonts missing (scripts/setup installs them): %s",
                 qPrintable(missingFallbackFiles_.join(QStringLiteral(", "))));
    }
}

QStringList FontRegistry::fallbackFamilies(const std::optional<std::string>& locale) const {
    QStringList out;
    for (const FallbackFace& face : fallbackFaces()) {
        const QString family = QString::fromLatin1(face.family);
        const QStringList candidates =
            family.startsWith(QLatin1String("Noto Sans CJK")) ? cjkFacesFor(locale) : QStringList{family};
        for (const QString& candidate : candidates) {
            if (registered_.count(candidate) > 0 && !out.contains(candidate)) out.append(candidate);
        }
    }
    return out;
}

std::optional<QString> FontRegistry::emojiFamily() const {
    const QString family = QString::fromLatin1(kEmojiFamily);
    if (registered_.count(family) == 0) return std::nullopt;
    return family;
}

QStringList FontRegistry::fontFamilies(const std::optional<std::string>& family,
                                       const std::vector<std::string>& fallback) const {
    QStringList out = resolveFamilies(family, fallback);
    if (out.isEmpty()) out = defaultFamilies();
    for (const QString& name : fallbackFamilies()) {
        if (!out.contains(name)) out.append(name);
    }
    return out;
}

QStringList FontRegistry::cjkFamilies(const std::optional<std::string>& locale) const {
    QStringList chain = fallbackFamilies(locale);
    const auto face = std::find_if(chain.begin(), chain.end(), [](const QString& f) {
        return f.startsWith(QLatin1String("Noto Sans CJK"));
    });
    if (face == chain.end()) return {};
    const QString first = *face;
    chain.erase(face);
    chain.prepend(first);
    return chain;
}

int FontRegistry::registerFontsIn(const QString& directory) {
    const QDir dir(directory);
    int count = 0;
    const QStringList files = dir.entryList(
        {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.TTF"), QStringLiteral("*.OTF")},
        QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (registerFontFile(dir.filePath(file))) ++count;
    }
    return count;
}

bool FontRegistry::registerFontFile(const QString& path) {
    ++registering_;
    const int id = QFontDatabase::addApplicationFont(path);
    --registering_;
    databaseFamilies_.reset();
    if (id < 0) return false;
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) registered_.insert(family);
    return true;
}

void FontRegistry::setAlias(const std::string& name, const std::string& family,
                            std::vector<std::string> fallback) {
    aliases_[name] = {family, std::move(fallback)};
}

std::optional<QString> FontRegistry::registeredFamily(const std::string& name) const {
    std::string current = name;
    for (int depth = 0; depth < kMaxAliasDepth; ++depth) {
        const QString q = QString::fromStdString(current);
        // A family the registry loaded, or one Qt lists itself (exact name only: Qt's own lookup would
        // substitute a system default for an unknown name).
        if (registered_.count(q) > 0) return q;
        if (!databaseFamilies_) {
            const QStringList all = QFontDatabase::families();
            databaseFamilies_.emplace(all.begin(), all.end());
        }
        if (databaseFamilies_->count(q) > 0) return q;
        auto it = aliases_.find(current);
        if (it == aliases_.end()) return std::nullopt;
        current = it->second.family;
    }
    return std::nullopt;
}

void FontRegistry::appendResolved(const std::string& name, QStringList& out, std::set<std::string>& seen,
                                  int depth) const {
    if (depth > kMaxAliasDepth || !seen.insert(name).second) return;
    if (auto family = registeredFamily(name); family && !out.contains(*family)) out.append(*family);
    auto it = aliases_.find(name);
    if (it == aliases_.end()) return;
    for (const auto& fallback : it->second.fallback) appendResolved(fallback, out, seen, depth + 1);
}

QStringList FontRegistry::resolveFamilies(const std::optional<std::string>& family,
                                          const std::vector<std::string>& fallback) const {
    QStringList out;
    std::set<std::string> seen;
    if (family) appendResolved(*family, out, seen, 0);
    for (const auto& name : fallback) appendResolved(name, out, seen, 0);
    return out;
}

void FontRegistry::setDefaultFamily(std::optional<std::string> name) {
    defaultFamily_ = std::move(name);
}

QStringList FontRegistry::defaultFamilies() const {
    if (defaultFamily_) {
        QStringList families = resolveFamilies(defaultFamily_);
        if (!families.isEmpty()) return families;
    }
    // Not the application's font: that is whatever the machine's font configuration says.
    if (const QStringList chain = fallbackFamilies(); !chain.isEmpty()) return {chain.front()};
    return {QGuiApplication::font().family()};
}

Remover FontRegistry::addFontsChangedListener(std::function<void()> listener) {
    return fontsChanged_.addListener(std::move(listener));
}

Remover FontRegistry::addFontDatabaseListener(std::function<void()> listener) {
    return databaseChanged_.addListener(std::move(listener));
}

}  // namespace ui
