#pragma once
// Shared pieces of the update client's tests: a storage in memory, a lifecycle the test drives, and
// Ed25519 signing of configuration payloads.

#include <sodium.h>

#include <map>
#include <string>
#include <vector>

#include "src/vantor_updates/vantor_client.h"
#include "src/vantor_updates/vantor_remote_config.h"
#include "src/vantor_updates/vantor_store.h"
#include "toolkit/core/base64.h"
#include "toolkit/core/json.h"

namespace hv::testing_vantor {

// Every batch is recorded; writes can be made to fail or to wait for the test.
class MemoryVantorStorage final : public VantorStorage {
public:
    ui::Future<std::map<std::string, std::string>> getAll(const std::set<std::string>& keys) override {
        ++reads;
        if (failReads) return ui::Future<std::map<std::string, std::string>>::error(std::runtime_error("read failed"));
        std::map<std::string, std::string> out;
        for (const auto& key : keys) {
            const auto found = values.find(key);
            if (found != values.end()) out[key] = found->second;
        }
        if (holdReads) {
            ui::Completer<std::map<std::string, std::string>> later;
            heldReads.push_back([later, out]() mutable { later.complete(out); });
            return later.future();
        }
        return ui::Future<std::map<std::string, std::string>>::value(out);
    }
    ui::Future<void> setAll(const VantorBatch& batch) override {
        batches.push_back(batch);
        if (failWrites > 0) {
            --failWrites;
            return ui::Future<void>::error(std::runtime_error("write failed"));
        }
        if (holdWrites) {
            ui::Completer<void> later;
            heldWrites.push_back([this, later, batch]() mutable {
                apply(batch);
                later.complete();
            });
            return later.future();
        }
        apply(batch);
        return ui::Future<void>::value();
    }
    void setAllNow(const VantorBatch& batch) override {
        batches.push_back(batch);
        apply(batch);
    }
    void apply(const VantorBatch& batch) {
        for (const auto& [key, value] : batch) {
            if (value) {
                values[key] = *value;
            } else {
                values.erase(key);
            }
        }
    }
    void releaseWrites() {
        auto held = std::exchange(heldWrites, {});
        for (auto& release : held) release();
    }
    void releaseReads() {
        auto held = std::exchange(heldReads, {});
        for (auto& release : held) release();
    }

    std::map<std::string, std::string> values;
    std::vector<VantorBatch> batches;
    int reads = 0;
    int failWrites = 0;
    bool failReads = false;
    bool holdWrites = false;
    bool holdReads = false;
    std::vector<std::function<void()>> heldWrites;
    std::vector<std::function<void()>> heldReads;
};

// A lifecycle whose foreground the test sets; attached and ready at once.
class ManualLifecycle final : public VantorLifecycle {
public:
    explicit ManualLifecycle(bool startForeground = true) : foreground_(startForeground) {}
    ui::Future<void> attach() override { return ui::Future<void>::value(); }
    ui::Future<void> ready() override { return ui::Future<void>::value(); }
    bool foreground() const override { return foreground_; }
    ui::Remover addListener(std::function<void(bool)> listener) override {
        listeners_.push_back(std::move(listener));
        return [] {};
    }
    void dispose() override { listeners_.clear(); }
    void set(bool foreground) {
        foreground_ = foreground;
        for (auto& listener : listeners_) listener(foreground);
    }

private:
    bool foreground_;
    std::vector<std::function<void(bool)>> listeners_;
};

struct SigningKey {
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];

    SigningKey() {
        if (sodium_init() < 0) throw std::runtime_error("libsodium");
        crypto_sign_keypair(publicKey, secretKey);
    }
    std::string publicBase64() const {
        return ui::base64Encode(std::string(reinterpret_cast<const char*>(publicKey), sizeof publicKey));
    }
    std::string sign(std::string_view message) const {
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                             secretKey);
        return ui::base64Encode(std::string(reinterpret_cast<const char*>(signature), sizeof signature));
    }
    // `payload` with a "signature" member over its canonical form (or over `canonical` when given).
    ui::Json signedPayload(ui::Json payload, const std::string& alg = "ed25519",
                           const std::optional<std::string>& canonical = std::nullopt) const {
        const std::string message = canonical ? *canonical : canonicalJson(payload);
        ui::JsonObject signature;
        signature.set("alg", ui::Json(alg));
        signature.set("keyId", ui::Json("k1"));
        signature.set("sig", ui::Json(sign(message)));
        if (canonical) signature.set("canonical", ui::Json(*canonical));
        payload.mutableObject().set("signature", ui::Json(std::move(signature)));
        return payload;
    }
};

}  // namespace hv::testing_vantor
