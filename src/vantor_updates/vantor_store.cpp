#include "src/vantor_updates/vantor_store.h"

#include <algorithm>

#include "toolkit/core/debug_log.h"
#include "toolkit/platform/key_value_file.h"

namespace hv {

PreferencesVantorStorage::PreferencesVantorStorage(std::shared_ptr<ui::KeyValueFile> file) : file_(std::move(file)) {}

ui::Future<std::map<std::string, std::string>> PreferencesVantorStorage::getAll(const std::set<std::string>& keys) {
    return file_->load().then([file = file_, keys] {
        std::map<std::string, std::string> out;
        for (const auto& key : keys) {
            if (auto value = file->getString(key)) out[key] = *value;
        }
        return out;
    });
}

ui::Future<void> PreferencesVantorStorage::setAll(const VantorBatch& values) {
    return file_->load().then([file = file_, values] {
        for (const auto& [key, value] : values) {
            // Each change's own future settles with the flush below, which carries the outcome.
            (value ? file->setString(key, *value) : file->remove(key)).ignore();
        }
        return file->flush();
    });
}

void PreferencesVantorStorage::setAllNow(const VantorBatch& values) {
    if (!file_->isLoaded()) return;
    for (const auto& [key, value] : values) (value ? file_->setString(key, *value) : file_->remove(key)).ignore();
    file_->flushSync();
}

VantorStore::VantorStore(std::shared_ptr<VantorStorage> storage, VantorErrorCallback onError, ui::Duration writeDelay)
    : storage_(std::move(storage)), onError_(std::move(onError)), writeDelay_(writeDelay) {}

VantorStore::~VantorStore() {
    timer_.cancel();
}

bool VantorStore::isDirty(const std::string& key) const {
    return std::find(dirty_.begin(), dirty_.end(), key) != dirty_.end();
}

void VantorStore::markDirty(const std::string& key) {
    if (!isDirty(key)) dirty_.push_back(key);
    if (timer_.isActive()) return;
    // Later changes neither re-arm nor extend the timer: no change waits longer than the delay.
    timer_ = ui::startTimer(writeDelay_, [this, token = alive_.token()] {
        if (!token) return;
        timer_ = ui::Timer();
        runReporting(flush(), onError_);
    });
}

void VantorStore::resolveLazy(const std::string& key) {
    const auto found = lazy_.find(key);
    if (found == lazy_.end()) return;
    Producer producer = std::move(found->second);
    lazy_.erase(found);
    try {
        std::optional<std::string> value = producer();
        if (value) {
            cache_[key] = std::move(*value);
        } else {
            cache_.erase(key);
        }
    } catch (...) {
        reportError(onError_, std::current_exception());
    }
}

std::optional<std::string> VantorStore::read(const std::string& key) {
    resolveLazy(key);
    const auto found = cache_.find(key);
    if (found == cache_.end()) return std::nullopt;
    return found->second;
}

void VantorStore::write(const std::string& key, std::optional<std::string> value) {
    if (closed_) return;
    lazy_.erase(key);
    if (value) {
        cache_[key] = std::move(*value);
    } else {
        cache_.erase(key);
    }
    markDirty(key);
}

void VantorStore::writeLazy(const std::string& key, Producer producer) {
    if (closed_) return;
    lazy_[key] = std::move(producer);
    markDirty(key);
}

ui::Future<bool> VantorStore::flush() {
    auto token = alive_.token();
    while (inFlight_) {
        auto running = *inFlight_;
        co_await running;
        if (!token) co_return false;
    }
    auto run = runFlush();
    co_return co_await run;
}

ui::Future<bool> VantorStore::runFlush() {
    timer_.cancel();
    timer_ = ui::Timer();
    if (dirty_.empty()) return ui::Future<bool>::value(true);
    const std::vector<std::string> keys = std::exchange(dirty_, {});
    VantorBatch batch;
    for (const auto& key : keys) {
        resolveLazy(key);
        const auto found = cache_.find(key);
        batch.emplace_back(key, found == cache_.end() ? std::nullopt : std::optional<std::string>(found->second));
    }
    ui::Completer<bool> done;
    inFlight_ = done.future();
    ui::Future<void> write = ui::futureFrom([&] { return storage_->setAll(batch); });
    write.onComplete([this, token = alive_.token(), keys, done](const ui::Future<void>& outcome) mutable {
        const bool ok = !outcome.hasError();
        if (token) {
            if (!ok) {
                for (const auto& key : keys) {
                    if (!isDirty(key)) dirty_.push_back(key);
                }
                reportError(onError_, outcome.errorPtr());
            }
            inFlight_.reset();
        } else {
            outcome.ignore();
        }
        done.complete(ok);
    });
    return done.future();
}

ui::Future<void> VantorStore::load(const std::vector<std::string>& keys) {
    const std::set<std::string> wanted(keys.begin(), keys.end());
    auto read = ui::withTimeout(ui::futureFrom([&] { return storage_->getAll(wanted); }), ui::seconds(5));
    return read
        .then([this, token = alive_.token()](const std::map<std::string, std::string>& values) {
            if (!token) return;
            for (const auto& [key, value] : values) {
                if (isDirty(key) || lazy_.count(key) != 0) continue;  // a newer local value exists
                cache_.try_emplace(key, value);
            }
        })
        .catchError([onError = onError_](std::exception_ptr error) { reportError(onError, error); });
}

ui::Future<void> VantorStore::close() {
    auto token = alive_.token();
    auto flushed = flush();
    co_await flushed;
    if (!token) co_return;
    closed_ = true;
    timer_.cancel();
}

void VantorStore::flushNow() {
    if (dirty_.empty()) return;
    const std::vector<std::string> keys = std::exchange(dirty_, {});
    VantorBatch batch;
    for (const auto& key : keys) {
        resolveLazy(key);
        const auto found = cache_.find(key);
        batch.emplace_back(key, found == cache_.end() ? std::nullopt : std::optional<std::string>(found->second));
    }
    timer_.cancel();
    storage_->setAllNow(batch);
}

}  // namespace hv
