#include "toolkit/testing/recording_canvas.h"

#include <sstream>

namespace ui {

RecordingCanvas::RecordingCanvas(const Rect& cullRect)
    : canvas_(std::make_unique<Canvas>(recorder_, cullRect)) {
    canvas_->setObserver(this);
}

RecordingCanvas::~RecordingCanvas() {
    canvas_->setObserver(nullptr);
}

std::vector<CanvasCall> RecordingCanvas::callsOf(CanvasOp op) const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

std::vector<CanvasCall> RecordingCanvas::draws() const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : calls_)
        if (c.op >= CanvasOp::drawPaint) out.push_back(c);
    return out;
}

std::string RecordingCanvas::describe() const {
    std::ostringstream out;
    for (const CanvasCall& c : calls_) out << c.describe() << "\n";
    return out.str();
}

std::vector<Offset> pathPoints(const Path& path) {
    std::vector<Offset> out;
    const QPainterPath& p = path.qt();
    out.reserve(size_t(p.elementCount()));
    for (int i = 0; i < p.elementCount(); ++i) {
        QPainterPath::Element e = p.elementAt(i);
        out.push_back({e.x, e.y});
    }
    return out;
}

std::vector<std::vector<Offset>> pathContours(const Path& path) {
    std::vector<std::vector<Offset>> out;
    const QPainterPath& p = path.qt();
    for (int i = 0; i < p.elementCount(); ++i) {
        QPainterPath::Element e = p.elementAt(i);
        if (e.isMoveTo() || out.empty()) out.emplace_back();
        out.back().push_back({e.x, e.y});
    }
    return out;
}

}  // namespace ui
