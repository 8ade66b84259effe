#pragma once
// Painting a custom painter on a recording canvas, and a settable animation value.

#include <memory>

#include "toolkit/animation/animation.h"
#include "toolkit/rendering/custom_paint.h"
#include "toolkit/testing/recording_canvas.h"

namespace hv::testing {

inline std::unique_ptr<ui::RecordingCanvas> record(const ui::CustomPainter& painter, ui::Size size) {
    auto recording = std::make_unique<ui::RecordingCanvas>();
    painter.paint(recording->canvas(), size);
    return recording;
}

inline ui::AnimationPtr<double> at(double value) {
    return std::make_shared<ui::AlwaysStoppedAnimation<double>>(value);
}

}  // namespace hv::testing
