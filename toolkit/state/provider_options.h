#pragma once
// What every provider declaration can say besides its body (name, auto-dispose, scoped
// dependencies), and the override values that containers are created with.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

namespace detail {
class Origin;
struct ArgBase;

// What an override replaces a provider's body with; each provider kind reads its own payloads.
struct OverridePayload {
    virtual ~OverridePayload() = default;
};
template <class V>
struct ValuePayload final : OverridePayload {
    explicit ValuePayload(V v) : value(std::move(v)) {}
    V value;
};
template <class F>
struct FunctionPayload final : OverridePayload {
    explicit FunctionPayload(std::shared_ptr<const F> f) : fn(std::move(f)) {}
    std::shared_ptr<const F> fn;
};
}  // namespace detail

// The scoped providers that a provider watches. Declaring dependencies (even none) makes a provider
// scoped: it may be overridden in a child container, and it is created anew in every child container
// that overrides one of its dependencies, directly or through theirs. Providers that are not scoped
// live in the root container and see only root values.
class Dependencies {
public:
    Dependencies() = default;
    explicit Dependencies(std::vector<const detail::Origin*> origins) : origins_(std::move(origins)) {}
    const std::vector<const detail::Origin*>& origins() const { return origins_; }

private:
    std::vector<const detail::Origin*> origins_;
};

// `.dependencies = ui::dependsOn(currentTeamScopeProvider)`; `ui::dependsOn()` declares a scoped
// provider without dependencies (one that child containers may override). Providers and whole
// families are accepted. Only addresses are taken, so the order of static initialisation is no issue.
template <class... P>
Dependencies dependsOn(const P&... providers) {
    return Dependencies(
        std::vector<const detail::Origin*>{static_cast<const detail::Origin*>(&providers)...});
}

struct ProviderOptions {
    // Shown in logs, errors and async error traces.
    std::string name{};
    // Disposed (running its dispose callbacks) once nothing watches or listens to it any more;
    // created anew on next use. Providers are kept alive for the container's life otherwise.
    bool autoDispose = false;
    // Set to make the provider scoped; see Dependencies.
    std::optional<Dependencies> dependencies{};
};

// Replaces a provider (or a whole family, or one entry of a family) in a container: with a value
// (`overrideWithValue`) or with another body, builder or notifier factory (`overrideWith`). Made by
// the providers' own methods.
class ProviderOverride {
public:
    ProviderOverride(const detail::Origin* origin, std::shared_ptr<const detail::ArgBase> arg,
                     std::shared_ptr<const detail::OverridePayload> payload, bool isValue)
        : origin_(origin), arg_(std::move(arg)), payload_(std::move(payload)), isValue_(isValue) {}

    const detail::Origin* origin() const { return origin_; }
    // The family key for an override of one family entry; null for a provider or a whole family.
    const std::shared_ptr<const detail::ArgBase>& arg() const { return arg_; }
    const std::shared_ptr<const detail::OverridePayload>& payload() const { return payload_; }
    bool isValue() const { return isValue_; }

private:
    const detail::Origin* origin_;
    std::shared_ptr<const detail::ArgBase> arg_;
    std::shared_ptr<const detail::OverridePayload> payload_;
    bool isValue_;
};

}  // namespace ui
