#pragma once
// The input of a scene host: pending (the host waits and shows its loading state) or ready, with a
// value or without one (ready, nothing to show). A screen puts the settle tokens of all its inputs in
// a list and compares the lists to tell whether its scene has settled or changed.
//
//   SceneInput<ArenaSceneData> arena = controller.sceneState();
//   if (arena.isReady() && arena.value()) host.show(*arena.value());
//   std::vector<SceneSettleToken> tokens{arena.settleToken(), logo.settleToken()};

#include <memory>
#include <utility>

namespace hv {

// Equal for two pending inputs, and for two ready inputs whose values are equal (values held by
// shared pointers compare by identity).
class SceneSettleToken {
public:
    static SceneSettleToken pending() { return SceneSettleToken(marker(), nullptr); }
    template <class T>
    static SceneSettleToken of(std::shared_ptr<const T> value) {
        return SceneSettleToken(std::move(value), [](const void* a, const void* b) {
            return *static_cast<const T*>(a) == *static_cast<const T*>(b);
        });
    }
    bool isPending() const { return value_ == marker(); }
    friend bool operator==(const SceneSettleToken& a, const SceneSettleToken& b) {
        if (a.value_ == b.value_) return true;
        if (!a.value_ || !b.value_ || a.isPending() || b.isPending() || a.equal_ != b.equal_) return false;
        return a.equal_(a.value_.get(), b.value_.get());
    }

private:
    using Equal = bool (*)(const void*, const void*);
    SceneSettleToken(std::shared_ptr<const void> value, Equal equal) : value_(std::move(value)), equal_(equal) {}
    static const std::shared_ptr<const void>& marker() {
        static const auto* pendingMarker = new std::shared_ptr<const void>(std::make_shared<char>(0));
        return *pendingMarker;
    }
    std::shared_ptr<const void> value_;
    Equal equal_ = nullptr;
};

template <class T>
class SceneInput {
public:
    static SceneInput pending() { return SceneInput(false, nullptr); }
    static SceneInput ready(std::shared_ptr<const T> value = nullptr) { return SceneInput(true, std::move(value)); }
    static SceneInput readyWith(T value) { return ready(std::make_shared<const T>(std::move(value))); }

    bool isPending() const { return !ready_; }
    bool isReady() const { return ready_; }
    // The value of a ready input (null when it has none, and while pending).
    const std::shared_ptr<const T>& value() const { return value_; }
    SceneSettleToken settleToken() const {
        return ready_ ? SceneSettleToken::of<T>(value_) : SceneSettleToken::pending();
    }

private:
    SceneInput(bool ready, std::shared_ptr<const T> value) : ready_(ready), value_(std::move(value)) {}
    bool ready_;
    std::shared_ptr<const T> value_;
};

}  // namespace hv
