#pragma once
// Liveness tokens: an object that can be destroyed while a coroutine or deferred callback of its own
// is suspended holds a `Liveness`; the callback captures a token and checks it after every
// suspension, so nothing resumes into a dead object.

#include <memory>

namespace ui {

class LivenessToken {
public:
    LivenessToken() = default;
    bool alive() const noexcept { return !anchor_.expired(); }
    explicit operator bool() const noexcept { return alive(); }

private:
    friend class Liveness;
    explicit LivenessToken(std::weak_ptr<const void> anchor) : anchor_(std::move(anchor)) {}
    std::weak_ptr<const void> anchor_;
};

class Liveness {
public:
    Liveness() : anchor_(std::make_shared<char>(0)) {}
    // A copied owner is a different object: it gets its own anchor.
    Liveness(const Liveness&) : Liveness() {}
    Liveness& operator=(const Liveness&) { return *this; }
    ~Liveness() = default;

    LivenessToken token() const { return LivenessToken(anchor_); }
    // Ends every token early (for example when an object is disposed before it is destroyed).
    void kill() { anchor_ = std::make_shared<char>(0); }

private:
    std::shared_ptr<const void> anchor_;
};

}  // namespace ui
