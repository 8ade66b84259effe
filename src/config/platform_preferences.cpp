#include "src/config/platform_preferences.h"

#include <QDir>
#include <QStandardPaths>

#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/platform/key_value_file.h"

namespace hv {

std::string applicationDataDirectory() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::home().filePath(QStringLiteral(".hoopvale"));
    QDir().mkpath(dir);
    return dir.toStdString();
}

std::shared_ptr<ui::KeyValueFile> platformPreferencesFile() {
    static std::shared_ptr<ui::KeyValueFile> file = [] {
        auto created = std::make_shared<ui::KeyValueFile>(
            QDir(QString::fromStdString(applicationDataDirectory())).filePath("preferences.json").toStdString());
        // Never removed: the file lives as long as the process.
        (void)ui::appLifecycle().addExitHook([weak = std::weak_ptr<ui::KeyValueFile>(created)] {
            if (auto file = weak.lock()) file->flushSync();
        });
        return created;
    }();
    return file;
}

}  // namespace hv
