#include "toolkit/platform/key_value_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include "toolkit/core/debug_log.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/worker.h"

namespace ui {

// The file on disk, shared with the worker threads that write it. Writes are serialised by the
// mutex and carry a sequence number, so an older map never replaces a newer one on disk.
struct KeyValueFile::Disk {
    explicit Disk(std::string p) : path(std::move(p)) {}

    std::string path;
    std::mutex mutex;
    std::int64_t writtenSequence = 0;
    std::function<void()> beforeRename;
    std::uint64_t tempCounter = 0;

    struct Loaded {
        Json map;
        bool movedAside = false;
        std::string problem;
    };

    Loaded read() {
        std::lock_guard lock(mutex);
        removeLeftoverTemporaries();
        Loaded result{Json(JsonObject{})};
        QFile file(QString::fromStdString(path));
        if (!file.exists()) return result;
        if (!file.open(QIODevice::ReadOnly)) {
            throw KeyValueFileError("Cannot read " + path + ": " + file.errorString().toStdString());
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            throw KeyValueFileError("Cannot read " + path + ": " + file.errorString().toStdString());
        }
        file.close();
        try {
            Json parsed = Json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            if (parsed.isObject()) {
                result.map = std::move(parsed);
                return result;
            }
            result.problem = "not a JSON object";
        } catch (const JsonFormatError& error) {
            result.problem = error.what();
        }
        // Keep the unreadable file for inspection and start afresh, so saving works again.
        std::error_code ignored;
        std::filesystem::rename(path, path + ".corrupt", ignored);
        result.movedAside = true;
        return result;
    }

    // Writes `text` as the file's content for change `sequence`; nothing when a newer change is on disk.
    void write(std::int64_t sequence, const std::string& text) {
        std::lock_guard lock(mutex);
        if (sequence <= writtenSequence) return;
        const QFileInfo info(QString::fromStdString(path));
        QDir().mkpath(info.absolutePath());
        const std::string temporary =
            path + ".tmp-" + std::to_string(QCoreApplication::applicationPid()) + "-" + std::to_string(++tempCounter);
        QFile file(QString::fromStdString(temporary));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw KeyValueFileError("Cannot write " + temporary + ": " + file.errorString().toStdString());
        }
        const qint64 written = file.write(text.data(), qint64(text.size()));
        bool ok = written == qint64(text.size()) && file.flush();
#ifdef Q_OS_WIN
        ok = ok && _commit(file.handle()) == 0;
#else
        ok = ok && ::fsync(file.handle()) == 0;
#endif
        const std::string problem = file.errorString().toStdString();
        file.close();
        if (!ok) {
            QFile::remove(QString::fromStdString(temporary));
            throw KeyValueFileError("Cannot write " + temporary + ": " + problem);
        }
        if (beforeRename) beforeRename();
        std::error_code error;
        std::filesystem::rename(temporary, path, error);
        if (error) {
            QFile::remove(QString::fromStdString(temporary));
            throw KeyValueFileError("Cannot replace " + path + ": " + error.message());
        }
        writtenSequence = sequence;
    }

    // Temporary files of a write that never reached its rename (a crash) are dropped at the next load.
    void removeLeftoverTemporaries() {
        const QFileInfo info(QString::fromStdString(path));
        QDir dir(info.absolutePath());
        if (!dir.exists()) return;
        const QStringList leftovers = dir.entryList({info.fileName() + ".tmp-*"}, QDir::Files);
        for (const QString& name : leftovers) dir.remove(name);
    }
};

KeyValueFile::KeyValueFile(std::string path) : path_(std::move(path)), disk_(std::make_shared<Disk>(path_)) {}

KeyValueFile::~KeyValueFile() = default;

Future<void> KeyValueFile::load() {
    if (loading_) return *loading_;
    auto disk = disk_;
    Completer<void> done;
    loading_ = done.future();
    runOnWorker([disk] { return disk->read(); })
        .onComplete([this, token = alive_.token(), done, path = path_](const Future<Disk::Loaded>& read) mutable {
            if (read.hasError()) {
                done.completeError(read.errorPtr());
                return;
            }
            Disk::Loaded loaded = read.get();
            if (loaded.movedAside) {
                debugLog("[storage] " + path + " was unreadable (" + loaded.problem +
                         "); kept as .corrupt and started empty");
            }
            if (token) {
                map_ = std::move(loaded.map);
                loaded_ = true;
            }
            done.complete();
        });
    return *loading_;
}

const Json* KeyValueFile::get(std::string_view key) const {
    return loaded_ ? map_.find(key) : nullptr;
}

std::optional<std::string> KeyValueFile::getString(std::string_view key) const {
    const Json* value = get(key);
    if (value == nullptr || !value->isString()) return std::nullopt;
    return value->asString();
}

std::vector<std::string> KeyValueFile::keys() const {
    std::vector<std::string> out;
    if (!loaded_) return out;
    for (const auto& [key, value] : map_.asObject()) out.push_back(key);
    return out;
}

Future<void> KeyValueFile::set(std::string_view key, Json value) {
    if (!loaded_) return Future<void>::error(StateError("KeyValueFile " + path_ + " is not loaded"));
    map_.mutableObject().set(key, std::move(value));
    ++changeSequence_;
    Completer<void> written;
    waitingForNextWrite_.push_back(written);
    scheduleWrite();
    return written.future();
}

Future<void> KeyValueFile::remove(std::string_view key) {
    if (!loaded_) return Future<void>::error(StateError("KeyValueFile " + path_ + " is not loaded"));
    if (map_.mutableObject().erase(key)) ++changeSequence_;
    Completer<void> written;
    waitingForNextWrite_.push_back(written);
    scheduleWrite();
    return written.future();
}

Future<void> KeyValueFile::flush() {
    if (!hasUnsavedChanges() && !writing_) return Future<void>::value();
    Completer<void> written;
    if (hasUnsavedChanges()) {
        waitingForNextWrite_.push_back(written);
        scheduleWrite();
    } else {
        inFlight_.push_back(written);
    }
    return written.future();
}

void KeyValueFile::scheduleWrite() {
    if (writeScheduled_ || writing_) return;
    writeScheduled_ = true;
    // Changes made in the same turn of the event loop go out in one write.
    scheduleMicrotask([this, token = alive_.token()] {
        if (token) startWrite();
    });
}

void KeyValueFile::startWrite() {
    writeScheduled_ = false;
    if (!hasUnsavedChanges()) {
        // Everything is on disk already (flushSync ran meanwhile, or the changes undid nothing).
        for (auto& waiter : std::exchange(waitingForNextWrite_, {})) waiter.complete();
        return;
    }
    writing_ = true;
    const std::int64_t sequence = changeSequence_;
    scheduledSequence_ = sequence;
    inFlight_ = std::exchange(waitingForNextWrite_, {});
    auto disk = disk_;
    Json snapshot = map_;
    runOnWorker([disk, sequence, snapshot] { disk->write(sequence, snapshot.dump()); })
        .onComplete([this, token = alive_.token(), sequence](const Future<void>& done) {
            if (!token) {
                done.ignore();
                return;
            }
            writing_ = false;
            auto waiters = std::exchange(inFlight_, {});
            if (done.hasError()) {
                // The change stays unsaved; the next change or flush writes the whole map again.
                scheduledSequence_ = persistedSequence_;
                for (auto& waiter : waiters) waiter.completeError(done.errorPtr());
                if (waiters.empty()) done.ignore();
            } else {
                persistedSequence_ = std::max(persistedSequence_, sequence);
                for (auto& waiter : waiters) waiter.complete();
            }
            if (!waitingForNextWrite_.empty()) scheduleWrite();
        });
}

void KeyValueFile::flushSync() {
    if (!loaded_) return;
    {
        std::lock_guard lock(disk_->mutex);
        if (changeSequence_ <= disk_->writtenSequence) return;
    }
    try {
        disk_->write(changeSequence_, map_.dump());
        scheduledSequence_ = changeSequence_;
        persistedSequence_ = changeSequence_;
        for (auto& waiter : std::exchange(waitingForNextWrite_, {})) waiter.complete();
    } catch (const std::exception& error) {
        debugLog(std::string("[storage] ") + error.what());
    }
}

void KeyValueFile::setBeforeRenameForTesting(std::function<void()> hook) {
    std::lock_guard lock(disk_->mutex);
    disk_->beforeRename = std::move(hook);
}

}  // namespace ui
