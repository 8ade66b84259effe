#include "toolkit/platform/secure_store.h"

#include <qt6keychain/keychain.h>

#include <QObject>
#include <QString>

namespace ui {

Future<std::optional<std::string>> MemorySecureStore::read(const std::string& key) {
    if (failReads) return Future<std::optional<std::string>>::error(*failReads);
    const auto found = values_.find(key);
    if (found == values_.end()) return Future<std::optional<std::string>>::value(std::nullopt);
    return Future<std::optional<std::string>>::value(found->second);
}

Future<void> MemorySecureStore::write(const std::string& key, const std::string& value) {
    if (failWrites) return Future<void>::error(*failWrites);
    values_[key] = value;
    ++writes_;
    return Future<void>::value();
}

Future<void> MemorySecureStore::remove(const std::string& key) {
    if (failRemoves) return Future<void>::error(*failRemoves);
    values_.erase(key);
    return Future<void>::value();
}

namespace {

SecureStoreError errorOf(const QKeychain::Job& job) {
    using K = SecureStoreError::Kind;
    // errorString() describes the failure of the backend; it never carries the stored value.
    const std::string message = "secure store: " + job.errorString().toStdString();
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return SecureStoreError(K::noBackend, message);
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return SecureStoreError(K::accessDenied, message);
    default:
        return SecureStoreError(K::other, message);
    }
}

class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(std::string service) : service_(QString::fromStdString(service)) {}

    Future<std::optional<std::string>> read(const std::string& key) override {
        auto* job = new QKeychain::ReadPasswordJob(service_);  // deletes itself after finished()
        prepare(*job, key);
        Completer<std::optional<std::string>> done;
        auto future = done.future();
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* finished) mutable {
            if (finished->error() == QKeychain::NoError) {
                done.complete(static_cast<QKeychain::ReadPasswordJob*>(finished)->textData().toStdString());
            } else if (finished->error() == QKeychain::EntryNotFound) {
                done.complete(std::nullopt);
            } else {
                done.completeError(errorOf(*finished));
            }
        });
        job->start();
        return future;
    }

    Future<void> write(const std::string& key, const std::string& value) override {
        auto* job = new QKeychain::WritePasswordJob(service_);
        prepare(*job, key);
        job->setTextData(QString::fromStdString(value));
        return run(job, false);
    }

    Future<void> remove(const std::string& key) override {
        auto* job = new QKeychain::DeletePasswordJob(service_);
        prepare(*job, key);
        return run(job, true);
    }

private:
    void prepare(QKeychain::Job& job, const std::string& key) const {
        job.setAutoDelete(true);
        job.setInsecureFallback(false);
        job.setKey(QString::fromStdString(key));
    }

    static Future<void> run(QKeychain::Job* job, bool missingIsSuccess) {
        Completer<void> done;
        auto future = done.future();
        QObject::connect(job, &QKeychain::Job::finished, [done, missingIsSuccess](QKeychain::Job* finished) mutable {
            const auto error = finished->error();
            if (error == QKeychain::NoError || (missingIsSuccess && error == QKeychain::EntryNotFound)) {
                done.complete();
            } else {
                done.completeError(errorOf(*finished));
            }
        });
        job->start();
        return future;
    }

    QString service_;
};

std::shared_ptr<SecureStore>& defaultSlot() {
    static std::shared_ptr<SecureStore> store;
    return store;
}

}  // namespace

std::shared_ptr<SecureStore> makeKeychainSecureStore(const std::string& service) {
    return std::make_shared<KeychainSecureStore>(service);
}

std::shared_ptr<SecureStore> defaultSecureStore() {
    auto& slot = defaultSlot();
    if (!slot) slot = makeKeychainSecureStore("Hoopvale");
    return slot;
}

void setDefaultSecureStore(std::shared_ptr<SecureStore> store) { defaultSlot() = std::move(store); }

}  // namespace ui
