#include "toolkit/painting/font_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdlib>

namespace ui {

namespace {

// Aliases may name other aliases; a cycle stops here instead of recursing forever.
constexpr int kMaxAliasDepth = 8;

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
    }
    return int(registered_.size());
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
    return {QGuiApplication::font().family()};
}

Remover FontRegistry::addFontsChangedListener(std::function<void()> listener) {
    return fontsChanged_.addListener(std::move(listener));
}

Remover FontRegistry::addFontDatabaseListener(std::function<void()> listener) {
    return databaseChanged_.addListener(std::move(listener));
}

}  // namespace ui
