#pragma once
// Animatables map an animation's double (usually 0..1) to a value: tweens between two values,
// curve tweens, chains and weighted sequences. `animate(parent)` gives an Animation<T> that follows
// the parent.

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "toolkit/animation/animation.h"
#include "toolkit/animation/curves.h"

namespace ui {

namespace detail {
template <class T>
concept HasStaticLerp = requires(const T& a, const T& b, double t) {
    { T::lerp(a, b, t) };
};
}  // namespace detail

template <class T>
class Animatable : public std::enable_shared_from_this<Animatable<T>> {
public:
    virtual ~Animatable() = default;
    virtual T transform(double t) const = 0;
    T evaluate(const Animation<double>& animation) const { return transform(animation.value()); }
    AnimationPtr<T> animate(AnimationPtr<double> parent) const;
};
template <class T>
using AnimatablePtr = std::shared_ptr<const Animatable<T>>;

// A linear interpolation from `begin` to `end`. Types with a static lerp(a, b, t) (Color, Offset,
// Size, Rect, EdgeInsets, ...) use it; arithmetic types use begin + (end - begin) * t.
template <class T>
class Tween : public Animatable<T> {
public:
    Tween(std::optional<T> begin = std::nullopt, std::optional<T> end = std::nullopt)
        : begin(std::move(begin)), end(std::move(end)) {}
    std::optional<T> begin;
    std::optional<T> end;

    virtual T lerp(double t) const {
        if constexpr (detail::HasStaticLerp<T>) {
            return T::lerp(*begin, *end, t);
        } else {
            return static_cast<T>(*begin + (*end - *begin) * t);
        }
    }
    T transform(double t) const override {
        if (t == 0.0) return *begin;
        if (t == 1.0) return *end;
        return lerp(t);
    }
};

// Rounds to the nearest integer.
class IntTween final : public Tween<int> {
public:
    using Tween<int>::Tween;
    int lerp(double t) const override { return static_cast<int>(std::round(*begin + (*end - *begin) * t)); }
};

// Floors towards the lower integer (step-wise counting).
class StepTween final : public Tween<int> {
public:
    using Tween<int>::Tween;
    int lerp(double t) const override { return static_cast<int>(std::floor(*begin + (*end - *begin) * t)); }
};

// Always the same value.
template <class T>
class ConstantTween final : public Animatable<T> {
public:
    explicit ConstantTween(T value) : value_(std::move(value)) {}
    T transform(double) const override { return value_; }

private:
    T value_;
};

class CurveTween final : public Animatable<double> {
public:
    explicit CurveTween(CurvePtr curve) : curve_(std::move(curve)) {}
    double transform(double t) const override {
        if (t == 0.0 || t == 1.0) return t;
        return curve_->transform(t);
    }

private:
    CurvePtr curve_;
};

// `outer` applied to the result of `inner` (tween.chain(CurveTween(...))).
template <class T>
class ChainedAnimatable final : public Animatable<T> {
public:
    ChainedAnimatable(AnimatablePtr<T> outer, AnimatablePtr<double> inner)
        : outer_(std::move(outer)), inner_(std::move(inner)) {}
    T transform(double t) const override { return outer_->transform(inner_->transform(t)); }

private:
    AnimatablePtr<T> outer_;
    AnimatablePtr<double> inner_;
};

template <class T>
AnimatablePtr<T> chain(AnimatablePtr<T> outer, AnimatablePtr<double> inner) {
    return std::make_shared<ChainedAnimatable<T>>(std::move(outer), std::move(inner));
}

// Items played one after another, each taking a share of the interval proportional to its weight.
template <class T>
class TweenSequence final : public Animatable<T> {
public:
    struct Item {
        AnimatablePtr<T> tween;
        double weight;
    };
    explicit TweenSequence(std::vector<Item> items) : items_(std::move(items)) {
        if (items_.empty()) throw std::invalid_argument("TweenSequence needs at least one item");
        double total = 0;
        for (const auto& item : items_) total += item.weight;
        double start = 0;
        for (const auto& item : items_) {
            const double end = start + item.weight / total;
            intervals_.push_back({start, end});
            start = end;
        }
    }
    T transform(double t) const override {
        if (t == 1.0) return items_.back().tween->transform(1.0);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const auto [begin, end] = intervals_[i];
            if (t >= begin && t < end) return items_[i].tween->transform((t - begin) / (end - begin));
        }
        return items_.back().tween->transform(1.0);
    }

private:
    std::vector<Item> items_;
    std::vector<std::pair<double, double>> intervals_;
};

// The animation produced by Animatable::animate.
template <class T>
class AnimatedEvaluation final : public AnimationWithParent<T> {
public:
    AnimatedEvaluation(AnimationPtr<double> parent, AnimatablePtr<T> animatable)
        : AnimationWithParent<T>(std::move(parent)), animatable_(std::move(animatable)) {}
    T value() const override { return animatable_->evaluate(*this->parent_); }

private:
    AnimatablePtr<T> animatable_;
};

template <class T>
AnimationPtr<T> Animatable<T>::animate(AnimationPtr<double> parent) const {
    return std::make_shared<AnimatedEvaluation<T>>(std::move(parent), this->shared_from_this());
}

}  // namespace ui
