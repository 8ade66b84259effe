#include "toolkit/painting/text_scaler.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

class ClampedScaler final : public TextScaler::Delegate {
public:
    ClampedScaler(TextScaler inner, double minFactor, double maxFactor)
        : inner_(std::move(inner)), min_(minFactor), max_(maxFactor) {}

    double scale(double fontSize) const override {
        const double scaled = inner_.scale(fontSize);
        // Clamp the effective factor, not the size, so that a small font does not jump to a bound.
        if (fontSize == 0.0 || !std::isfinite(fontSize)) return scaled;
        return std::clamp(scaled, fontSize * min_, fontSize * max_);
    }
    double textScaleFactor() const override { return std::clamp(inner_.textScaleFactor(), min_, max_); }
    bool equals(const Delegate& other) const override {
        const auto* o = dynamic_cast<const ClampedScaler*>(&other);
        return o && o->inner_ == inner_ && o->min_ == min_ && o->max_ == max_;
    }

private:
    TextScaler inner_;
    double min_;
    double max_;
};

}  // namespace

TextScaler::TextScaler(std::shared_ptr<const Delegate> delegate) : delegate_(std::move(delegate)) {}

TextScaler TextScaler::linear(double factor) {
    TextScaler s;
    s.factor_ = (std::isfinite(factor) && factor > 0) ? factor : 1.0;
    return s;
}

double TextScaler::scale(double fontSize) const {
    return delegate_ ? delegate_->scale(fontSize) : fontSize * factor_;
}

double TextScaler::textScaleFactor() const {
    return delegate_ ? delegate_->textScaleFactor() : factor_;
}

TextScaler TextScaler::clamp(double minScaleFactor, double maxScaleFactor) const {
    if (maxScaleFactor < minScaleFactor) maxScaleFactor = minScaleFactor;
    if (!delegate_) return linear(std::clamp(factor_, minScaleFactor, maxScaleFactor));
    const double f = delegate_->textScaleFactor();
    if (f >= minScaleFactor && f <= maxScaleFactor) return *this;
    return TextScaler(std::make_shared<ClampedScaler>(*this, minScaleFactor, maxScaleFactor));
}

bool TextScaler::operator==(const TextScaler& other) const {
    if (!delegate_ && !other.delegate_) return factor_ == other.factor_;
    if (!delegate_ || !other.delegate_) return false;
    return delegate_ == other.delegate_ || delegate_->equals(*other.delegate_);
}

}  // namespace ui
