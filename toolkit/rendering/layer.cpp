#include "toolkit/rendering/layer.h"

#include <cxxabi.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "toolkit/rendering/compositor.h"

namespace ui {

namespace {
std::string layerTypeName(const Layer& l) {
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(l).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? std::string(d) : std::string(typeid(l).name());
    std::free(d);
    if (name.rfind("ui::", 0) == 0) name = name.substr(4);
    return name;
}

bool clipAntiAliased(Clip c) {
    return c == Clip::antiAlias || c == Clip::antiAliasWithSaveLayer;
}

std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

Layer::Layer() : id_(nextSerial()), revision_(nextSerial()) {}

void Layer::markChanged() {
    revision_ = nextSerial();
}

void Layer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    builder.addArea(*this, std::nullopt);
}

bool Layer::attachedToTree() const {
    const Layer* l = this;
    while (l->parent_) l = l->parent_;
    auto* c = dynamic_cast<const ContainerLayer*>(l);
    return c && c->isRoot();
}

void Layer::remove() {
    if (parent_) parent_->removeChild(*this);
}

std::string Layer::describe() const {
    return layerTypeName(*this);
}

std::string Layer::dump(int indent) const {
    return std::string(static_cast<std::size_t>(indent) * 2, ' ') + describe() + "\n";
}

ContainerLayer::~ContainerLayer() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void ContainerLayer::append(std::shared_ptr<Layer> child) {
    if (!child) return;
    if (child->parent_) child->parent_->removeChild(*child);
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void ContainerLayer::removeChild(Layer& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    std::shared_ptr<Layer> keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
}

void ContainerLayer::removeAllChildren() {
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
}

void ContainerLayer::paintChildren(Canvas& canvas) const {
    for (const auto& c : children_) c->paintTo(canvas);
}

void ContainerLayer::addChildrenToSnapshot(LayerSnapshotBuilder& builder) const {
    const auto saved = builder.save();
    builder.enterContainer(*this);
    for (const auto& c : children_) c->addToSnapshot(builder);
    builder.restore(saved);
}

void ContainerLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    const auto saved = builder.save();
    builder.mix(*this);
    addChildrenToSnapshot(builder);
    builder.restore(saved);
}

std::string ContainerLayer::dump(int indent) const {
    std::string s = Layer::dump(indent);
    for (const auto& c : children_) s += c->dump(indent + 1);
    return s;
}

void OffsetLayer::setOffset(Offset o) {
    if (o == offset_) return;
    offset_ = o;
    markChanged();
}

void OffsetLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    const auto saved = builder.save();
    builder.mix(*this);
    builder.translate(offset_);
    addChildrenToSnapshot(builder);
    builder.restore(saved);
}

void OffsetLayer::paintTo(Canvas& canvas) const {
    if (offset_ == Offset{}) {
        paintChildren(canvas);
        return;
    }
    canvas.save();
    canvas.translate(offset_.dx, offset_.dy);
    paintChildren(canvas);
    canvas.restore();
}

std::string OffsetLayer::describe() const {
    std::ostringstream s;
    s << Layer::describe() << " offset=(" << offset_.dx << ", " << offset_.dy << ")";
    return s.str();
}

QImage OffsetLayer::toImage(Size logicalSize, double devicePixelRatio, bool useCaching) const {
    double dpr = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
    auto side = [dpr](double v) {
        double px = std::ceil(v * dpr);
        if (!(px >= 1)) return 1;
        return static_cast<int>(std::min(px, 16384.0));
    };
    QImage image(side(logicalSize.width), side(logicalSize.height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(dpr, dpr);
        Canvas canvas(painter);
        canvas.setCachingEnabled(useCaching);
        // The layer's own offset places it within its parent; an image of the layer starts at its origin.
        paintChildren(canvas);
        canvas.finish();
    }
    return image;
}

void OpacityLayer::setAlpha(int alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    markChanged();
}

void OpacityLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    if (alpha_ <= 0) return;
    OffsetLayer::addToSnapshot(builder);
}

void OpacityLayer::paintTo(Canvas& canvas) const {
    if (alpha_ <= 0) return;
    canvas.save();
    if (!(offset() == Offset{})) canvas.translate(offset().dx, offset().dy);
    if (alpha_ >= 255) {
        paintChildren(canvas);
    } else {
        Paint paint;
        paint.color = Color::fromARGB(alpha_, 0, 0, 0);
        canvas.saveLayer(std::nullopt, paint);
        paintChildren(canvas);
        canvas.restore();
    }
    canvas.restore();
}

std::string OpacityLayer::describe() const {
    std::ostringstream s;
    s << OffsetLayer::describe() << " alpha=" << alpha_;
    return s.str();
}

void ClipRectLayer::setClipRect(const Rect& r) {
    if (r == clipRect_) return;
    clipRect_ = r;
    markChanged();
}

void ClipRectLayer::setClipBehavior(Clip c) {
    if (c == clipBehavior_) return;
    clipBehavior_ = c;
    markChanged();
}

void ClipRectLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    const auto saved = builder.save();
    builder.mix(*this);
    if (clipBehavior_ != Clip::none) builder.clip(clipRect_);
    addChildrenToSnapshot(builder);
    builder.restore(saved);
}

void ClipRectLayer::paintTo(Canvas& canvas) const {
    if (clipBehavior_ == Clip::none) {
        paintChildren(canvas);
        return;
    }
    canvas.save();
    canvas.clipRect(clipRect_, ClipOp::intersect, clipAntiAliased(clipBehavior_));
    if (clipBehavior_ == Clip::antiAliasWithSaveLayer) canvas.saveLayer(clipRect_, Paint{});
    paintChildren(canvas);
    if (clipBehavior_ == Clip::antiAliasWithSaveLayer) canvas.restore();
    canvas.restore();
}

std::string ClipRectLayer::describe() const {
    std::ostringstream s;
    s << Layer::describe() << " rect=(" << clipRect_.left << ", " << clipRect_.top << ", " << clipRect_.right
      << ", " << clipRect_.bottom << ")";
    return s.str();
}

void ClipRRectLayer::setClipRRect(const RRect& r) {
    if (r == clipRRect_) return;
    clipRRect_ = r;
    markChanged();
}

void ClipRRectLayer::setClipBehavior(Clip c) {
    if (c == clipBehavior_) return;
    clipBehavior_ = c;
    markChanged();
}

void ClipRRectLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    const auto saved = builder.save();
    builder.mix(*this);
    if (clipBehavior_ != Clip::none) builder.clip(clipRRect_.outerRect());
    addChildrenToSnapshot(builder);
    builder.restore(saved);
}

void ClipRRectLayer::paintTo(Canvas& canvas) const {
    if (clipBehavior_ == Clip::none) {
        paintChildren(canvas);
        return;
    }
    canvas.save();
    canvas.clipRRect(clipRRect_, clipAntiAliased(clipBehavior_));
    if (clipBehavior_ == Clip::antiAliasWithSaveLayer) canvas.saveLayer(clipRRect_.outerRect(), Paint{});
    paintChildren(canvas);
    if (clipBehavior_ == Clip::antiAliasWithSaveLayer) canvas.restore();
    canvas.restore();
}

void ClipPathLayer::setClipPath(const Path& p) {
    if (p.qt() == clipPath_.qt()) return;
    clipPath_ = p;
    markChanged();
}

void ClipPathLayer::setClipBehavior(Clip c) {
    if (c == clipBehavior_) return;
    clipBehavior_ = c;
    markChanged();
}

void ClipPathLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    const auto saved = builder.save();
    builder.mix(*this);
    if (clipBehavior_ != Clip::none) builder.clip(clipPath_.isEmpty() ? Rect::zero() : clipPath_.getBounds());
    addChildrenToSnapshot(builder);
    builder.restore(saved);
}

void ClipPathLayer::paintTo(Canvas& canvas) const {
    if (clipBehavior_ == Clip::none) {
        paintChildren(canvas);
        return;
    }
    canvas.save();
    canvas.clipPath(clipPath_, clipAntiAliased(clipBehavior_));
    if (clipBehavior_ == Clip::antiAliasWithSaveLayer) canvas.saveLayer(clipPath_.getBounds(), Paint{});
    paintChildren(canvas);
    if (clipBehavior_ == Clip::antiAliasWithSaveLayer) canvas.restore();
    canvas.restore();
}

void TransformLayer::setTransform(const Matrix4& m) {
    if (m == transform_) return;
    transform_ = m;
    markChanged();
}

void TransformLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    const auto saved = builder.save();
    builder.mix(*this);
    builder.translate(offset());
    builder.transform(transform_);
    addChildrenToSnapshot(builder);
    builder.restore(saved);
}

void TransformLayer::paintTo(Canvas& canvas) const {
    canvas.save();
    if (!(offset() == Offset{})) canvas.translate(offset().dx, offset().dy);
    canvas.transform(transform_);
    paintChildren(canvas);
    canvas.restore();
}

std::string TransformLayer::describe() const {
    return OffsetLayer::describe() + " transform=" + transform_.toString();
}

void PictureLayer::setPicture(PicturePtr picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    rasterCache_.clear();
    markChanged();
}

void PictureLayer::paintTo(Canvas& canvas) const {
    if (picture_) canvas.drawPicture(picture_, rasterCache_);
}

void PictureLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    if (picture_) builder.addPicture(*this, picture_);
}

std::string PictureLayer::describe() const {
    std::ostringstream s;
    s << Layer::describe() << " commands=" << (picture_ ? picture_->commandCount() : 0);
    return s.str();
}

}  // namespace ui
