#include "toolkit/painting/canvas_observer.h"

#include <sstream>

namespace ui {

std::string canvasOpName(CanvasOp op) {
    switch (op) {
        case CanvasOp::save:
            return "save";
        case CanvasOp::saveLayer:
            return "saveLayer";
        case CanvasOp::restore:
            return "restore";
        case CanvasOp::translate:
            return "translate";
        case CanvasOp::scale:
            return "scale";
        case CanvasOp::rotate:
            return "rotate";
        case CanvasOp::skew:
            return "skew";
        case CanvasOp::transform:
            return "transform";
        case CanvasOp::clipRect:
            return "clipRect";
        case CanvasOp::clipRRect:
            return "clipRRect";
        case CanvasOp::clipPath:
            return "clipPath";
        case CanvasOp::drawPaint:
            return "drawPaint";
        case CanvasOp::drawLine:
            return "drawLine";
        case CanvasOp::drawRect:
            return "drawRect";
        case CanvasOp::drawRRect:
            return "drawRRect";
        case CanvasOp::drawDRRect:
            return "drawDRRect";
        case CanvasOp::drawOval:
            return "drawOval";
        case CanvasOp::drawCircle:
            return "drawCircle";
        case CanvasOp::drawArc:
            return "drawArc";
        case CanvasOp::drawPath:
            return "drawPath";
        case CanvasOp::drawPoints:
            return "drawPoints";
        case CanvasOp::drawImageRect:
            return "drawImageRect";
        case CanvasOp::drawPicture:
            return "drawPicture";
        case CanvasOp::drawWithPainter:
            return "drawWithPainter";
    }
    return "?";
}

namespace {

void printRect(std::ostream& out, const Rect& r) {
    out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

}  // namespace

std::string CanvasCall::describe() const {
    std::ostringstream out;
    out << canvasOpName(op) << "(";
    const char* sep = "";
    if (rect) {
        printRect(out, *rect);
        sep = ", ";
    }
    if (rrect) {
        out << sep;
        printRect(out, rrect->outerRect());
        sep = ", ";
    }
    if (path) {
        out << sep << path->qt().elementCount() << " path elements, bounds ";
        printRect(out, path->getBounds());
        sep = ", ";
    }
    for (const Offset& p : points) {
        out << sep << "(" << p.dx << ", " << p.dy << ")";
        sep = ", ";
    }
    for (double v : values) {
        out << sep << v;
        sep = ", ";
    }
    if (paint) {
        out << sep << (paint->style == PaintingStyle::stroke ? "stroke " : "fill ") << paint->color.toHex();
        if (paint->style == PaintingStyle::stroke) out << " width " << paint->strokeWidth;
        if (paint->shader) out << " shader";
    }
    out << ") at (" << transform[12] << ", " << transform[13] << ") scale (" << transform[0] << ", "
        << transform[5] << ")";
    return out.str();
}

}  // namespace ui
