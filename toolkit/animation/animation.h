#pragma once
// Animations: values that change over time and tell listeners (value listeners through Listenable,
// status listeners separately).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/core/listenable.h"

namespace ui {

enum class AnimationStatus { dismissed, forward, reverse, completed };

template <class T>
class Animation : public Listenable {
public:
    using ValueType = T;
    virtual T value() const = 0;
    virtual AnimationStatus status() const = 0;
    [[nodiscard]] virtual Remover addStatusListener(std::function<void(AnimationStatus)> listener) = 0;

    bool isDismissed() const { return status() == AnimationStatus::dismissed; }
    bool isCompleted() const { return status() == AnimationStatus::completed; }
    bool isAnimating() const {
        return status() == AnimationStatus::forward || status() == AnimationStatus::reverse;
    }
};
template <class T>
using AnimationPtr = std::shared_ptr<Animation<T>>;

// The status-listener list shared by animations that own their status.
class StatusListeners {
public:
    StatusListeners();
    Remover add(std::function<void(AnimationStatus)> listener);
    void notify(AnimationStatus status);
    void clear();

private:
    struct Entry {
        std::function<void(AnimationStatus)> callback;
        bool removed = false;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> entries_;
};

// An animation that always has the same value.
template <class T>
class AlwaysStoppedAnimation final : public Animation<T> {
public:
    explicit AlwaysStoppedAnimation(T value) : value_(std::move(value)) {}
    T value() const override { return value_; }
    AnimationStatus status() const override { return AnimationStatus::forward; }
    Remover addListener(std::function<void()>) override { return [] {}; }
    Remover addStatusListener(std::function<void(AnimationStatus)>) override { return [] {}; }

private:
    T value_;
};

// Base for animations that follow a parent: listeners attach to the parent.
template <class T, class P = double>
class AnimationWithParent : public Animation<T> {
public:
    explicit AnimationWithParent(AnimationPtr<P> parent) : parent_(std::move(parent)) {}
    Remover addListener(std::function<void()> listener) override { return parent_->addListener(std::move(listener)); }
    Remover addStatusListener(std::function<void(AnimationStatus)> listener) override {
        return parent_->addStatusListener(std::move(listener));
    }
    AnimationStatus status() const override { return parent_->status(); }
    const AnimationPtr<P>& parent() const { return parent_; }

protected:
    AnimationPtr<P> parent_;
};

// 1 - parent, with forward and reverse swapped.
class ReverseAnimation final : public Animation<double> {
public:
    explicit ReverseAnimation(AnimationPtr<double> parent) : parent_(std::move(parent)) {}
    double value() const override { return 1.0 - parent_->value(); }
    AnimationStatus status() const override;
    Remover addListener(std::function<void()> listener) override { return parent_->addListener(std::move(listener)); }
    Remover addStatusListener(std::function<void(AnimationStatus)> listener) override;

private:
    static AnimationStatus reverseStatus(AnimationStatus s);
    AnimationPtr<double> parent_;
};

// Stands in for an animation that can be swapped later; listeners stay attached across swaps.
class ProxyAnimation final : public Animation<double> {
public:
    explicit ProxyAnimation(AnimationPtr<double> parent = nullptr);
    ~ProxyAnimation() override;
    void setParent(AnimationPtr<double> parent);
    const AnimationPtr<double>& parent() const { return parent_; }
    double value() const override { return parent_ ? parent_->value() : stoppedValue_; }
    AnimationStatus status() const override { return parent_ ? parent_->status() : stoppedStatus_; }
    Remover addListener(std::function<void()> listener) override { return notifier_.addListener(std::move(listener)); }
    Remover addStatusListener(std::function<void(AnimationStatus)> listener) override {
        return statusListeners_.add(std::move(listener));
    }

private:
    void attach();
    void detach();
    AnimationPtr<double> parent_;
    double stoppedValue_ = 0.0;
    AnimationStatus stoppedStatus_ = AnimationStatus::dismissed;
    ChangeNotifier notifier_;
    StatusListeners statusListeners_;
    Remover removeValue_;
    Remover removeStatus_;
};

class Curve;

// Applies `curve` while the parent runs forward and `reverseCurve` (when given) while it runs in
// reverse. The direction is decided when the parent starts moving, so that reversing midway does
// not jump between curves.
class CurvedAnimation final : public AnimationWithParent<double> {
public:
    CurvedAnimation(AnimationPtr<double> parent, std::shared_ptr<const Curve> curve,
                    std::shared_ptr<const Curve> reverseCurve = nullptr);
    ~CurvedAnimation() override;
    double value() const override;
    void setCurve(std::shared_ptr<const Curve> curve) { curve_ = std::move(curve); }
    void setReverseCurve(std::shared_ptr<const Curve> curve) { reverseCurve_ = std::move(curve); }

private:
    void updateCurveDirection(AnimationStatus status);
    std::shared_ptr<const Curve> curve_;
    std::shared_ptr<const Curve> reverseCurve_;
    std::optional<AnimationStatus> curveDirection_;
    Remover removeStatus_;
};

}  // namespace ui
