#pragma once
// TextScaler: how font sizes grow with the user's text size preference. A scaler maps a font size in
// logical pixels to the size actually laid out; icons and other text that must not grow use noScaling().
//
// The common cases (no scaling, a linear factor) are plain values; a caller with its own rule (say, a
// feature that multiplies the ambient scaler by a setting) supplies a Delegate. Equality compares linear
// factors, or asks the delegate.

#include <memory>

namespace ui {

class TextScaler {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual double scale(double fontSize) const = 0;
        // The factor for code that needs one number (for example to scale a box with the text).
        virtual double textScaleFactor() const = 0;
        virtual bool equals(const Delegate& other) const = 0;
    };

    // No scaling.
    TextScaler() = default;
    explicit TextScaler(std::shared_ptr<const Delegate> delegate);

    static TextScaler noScaling() { return TextScaler(); }
    // size × factor. A factor that is not a finite number above 0 counts as 1.
    static TextScaler linear(double factor);

    double scale(double fontSize) const;
    double textScaleFactor() const;
    bool isLinear() const { return delegate_ == nullptr; }

    // A scaler whose factor stays within [minScaleFactor, maxScaleFactor]; the same scaler when the bounds
    // already hold.
    TextScaler clamp(double minScaleFactor = 0.0, double maxScaleFactor = 1e300) const;

    bool operator==(const TextScaler& other) const;

private:
    double factor_ = 1.0;
    std::shared_ptr<const Delegate> delegate_;
};

}  // namespace ui
