#include "src/auth/auth_session.h"

#include <map>
#include <utility>
#include <vector>

#include "src/auth/session_token_store.h"
#include "src/config/key_value_store.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"

namespace hv {

// Shared with the store operations still under way, which may outlive the session.
struct AuthSession::Persistence {
    std::shared_ptr<SessionTokenStore> store;
    ui::Future<void> tail;  // the last queued store operation; operations never fail
    bool saved = true;
    std::int64_t generation = 0;  // the session's, for operations that finish after a newer change
    std::map<int, std::function<void()>> notSavedListeners;
    int nextListenerId = 0;

    // Runs `operation` after every operation queued before it.
    ui::Future<void> enqueue(std::function<ui::Future<void>()> operation) {
        ui::Completer<void> done;
        auto run = [operation = std::move(operation), done]() mutable {
            ui::Future<void> started;
            try {
                started = operation();
            } catch (...) {
                started = ui::Future<void>::error(std::current_exception());
            }
            started.onComplete([done](const ui::Future<void>& finished) mutable {
                finished.ignore();  // the operation reported its own failure
                done.complete();
            });
        };
        if (!tail.valid() || tail.isComplete()) {
            run();
        } else {
            tail.onComplete([run](const ui::Future<void>&) mutable { run(); });
        }
        tail = done.future();
        return tail;
    }

    void tokenNotSaved() {
        saved = false;
        ui::debugLog(
            "[auth] The session token could not be saved in the secure store; this session ends when the app "
            "closes.");
        std::vector<std::function<void()>> listeners;
        for (const auto& [id, listener] : notSavedListeners) listeners.push_back(listener);
        for (const auto& listener : listeners) {
            ui::runGuarded("while telling that the session token was not saved", listener);
        }
    }
};

AuthSession::AuthSession(std::shared_ptr<SessionTokenStore> store)
    : persistence_(std::make_shared<Persistence>()) {
    persistence_->store = std::move(store);
}

AuthSession::~AuthSession() = default;

ui::Future<void> AuthSession::setToken(std::string token) {
    token_ = token;
    const std::int64_t generation = ++generation_;
    auto persistence = persistence_;
    persistence->generation = generation;
    if (!persistence->store) {
        persistence->saved = true;
        return ui::Future<void>::value();
    }
    return persistence->enqueue([persistence, generation, token = std::move(token)]() {
        ui::Completer<void> done;
        persistence->store->write(token).onComplete(
            [persistence, generation, done](const ui::Future<void>& written) mutable {
                const bool current = persistence->generation == generation;
                if (!written.hasError()) {
                    if (current) persistence->saved = true;
                    done.complete();
                    return;
                }
                written.ignore();
                if (current) persistence->tokenNotSaved();
                // An older token may still be stored: it must not come back after a restart.
                persistence->store->remove().onComplete([done](const ui::Future<void>& removed) mutable {
                    removed.ignore();
                    done.complete();
                });
            });
        return done.future();
    });
}

ui::Future<void> AuthSession::clear() {
    token_.reset();
    auto persistence = persistence_;
    persistence->generation = ++generation_;
    persistence->saved = true;
    if (!persistence->store) return ui::Future<void>::value();
    return persistence->enqueue([persistence] { return persistence->store->remove(); });
}

ui::Future<std::optional<std::string>> AuthSession::restore() {
    auto persistence = persistence_;
    if (!persistence->store) return ui::Future<std::optional<std::string>>::value(token_);
    ui::Completer<std::optional<std::string>> result;
    const std::int64_t startedAt = generation_;
    auto read = std::make_shared<ui::Future<std::optional<std::string>>>();
    persistence
        ->enqueue([persistence, read] {
            *read = persistence->store->read();
            ui::Completer<void> done;
            read->onComplete([done](const auto&) mutable { done.complete(); });
            return done.future();
        })
        .onComplete(
            [this, alive = liveness_.token(), startedAt, read, result](const ui::Future<void>&) mutable {
                if (!alive) {
                    read->ignore();
                    result.complete(std::nullopt);
                    return;
                }
                const bool keepCurrent = generation_ != startedAt || !persistence_->saved;
                if (!keepCurrent) {
                    token_ = read->hasError() ? std::nullopt : read->get();
                }
                read->ignore();
                result.complete(token_);
            });
    return result.future();
}

bool AuthSession::isTokenSaved() const {
    return persistence_->saved;
}

ui::Remover AuthSession::onTokenNotSaved(std::function<void()> listener) {
    const int id = persistence_->nextListenerId++;
    persistence_->notSavedListeners.emplace(id, std::move(listener));
    return [weak = std::weak_ptr<Persistence>(persistence_), id] {
        if (auto persistence = weak.lock()) persistence->notSavedListeners.erase(id);
    };
}

AuthSession& authSession() {
    // Lives for the whole run; a token that could not be deleted is marked in the app's storage.
    static auto* session = new AuthSession(std::make_shared<SecureTokenStore>(
        nullptr, [] { return static_cast<KeyValueStore*>(&HvStorage::store()); }));
    return *session;
}

}  // namespace hv
