#include "toolkit/painting/text_span.h"

#include <typeinfo>

#include "toolkit/painting/text_paragraph.h"

namespace ui {

namespace {

constexpr char16_t kObjectReplacement = 0xFFFC;

RenderComparison maxComparison(RenderComparison a, RenderComparison b) {
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

RenderComparison compareStyles(const std::optional<TextStyle>& a, const std::optional<TextStyle>& b) {
    if (a.has_value() != b.has_value()) return RenderComparison::layout;
    if (!a) return RenderComparison::identical;
    return a->compareTo(*b);
}

}  // namespace

std::string InlineSpan::toPlainText(bool includeSemanticsLabels, bool includePlaceholders) const {
    return toPlainTextUtf16(includeSemanticsLabels, includePlaceholders).toStdString();
}

QString InlineSpan::toPlainTextUtf16(bool includeSemanticsLabels, bool includePlaceholders) const {
    QString buffer;
    computeToPlainText(buffer, includeSemanticsLabels, includePlaceholders);
    return buffer;
}

const InlineSpan* InlineSpan::getSpanForPosition(TextPosition position) const {
    int offset = 0;
    const InlineSpan* result = nullptr;
    visitChildren([&](const InlineSpan& span) {
        result = span.getSpanForPositionVisitor(position, offset);
        return result == nullptr;
    });
    return result;
}

std::optional<char16_t> InlineSpan::codeUnitAt(int index) const {
    if (index < 0) return std::nullopt;
    const QString text = toPlainTextUtf16(false, true);
    if (index >= text.size()) return std::nullopt;
    return text[index].unicode();
}

int countPlaceholders(const InlineSpan& span) {
    int count = 0;
    span.visitChildren([&](const InlineSpan& s) {
        if (dynamic_cast<const PlaceholderSpan*>(&s)) ++count;
        return true;
    });
    return count;
}

// --- TextSpan ---

TextSpan::TextSpan(TextSpanProps props)
    : InlineSpan(props.style),
      props_(std::move(props)),
      text16_(
          std::make_unique<const QString>(props_.text ? QString::fromStdString(*props_.text) : QString())) {}

TextSpan::~TextSpan() = default;

const QString& TextSpan::textUtf16() const {
    return *text16_;
}

void TextSpan::build(ParagraphBuilder& builder, const std::vector<PlaceholderDimensions>& dimensions) const {
    const bool hasStyle = style().has_value();
    if (hasStyle) builder.pushStyle(*style());
    if (!text16_->isEmpty()) builder.addText(*text16_);
    for (const auto& child : props_.children) {
        if (child) child->build(builder, dimensions);
    }
    if (hasStyle) builder.pop();
}

bool TextSpan::visitChildren(const std::function<bool(const InlineSpan&)>& visitor) const {
    if (!visitor(*this)) return false;
    for (const auto& child : props_.children) {
        if (child && !child->visitChildren(visitor)) return false;
    }
    return true;
}

void TextSpan::computeToPlainText(QString& buffer, bool includeSemanticsLabels,
                                  bool includePlaceholders) const {
    if (includeSemanticsLabels && props_.semanticsLabel) {
        buffer += QString::fromStdString(*props_.semanticsLabel);
    } else {
        buffer += *text16_;
    }
    for (const auto& child : props_.children) {
        if (child) child->computeToPlainText(buffer, includeSemanticsLabels, includePlaceholders);
    }
}

const InlineSpan* TextSpan::getSpanForPositionVisitor(TextPosition position, int& offset) const {
    if (text16_->isEmpty()) return nullptr;
    const int end = offset + int(text16_->size());
    const int target = position.offset;
    if ((offset == target && position.affinity == TextAffinity::downstream) ||
        (offset < target && target < end) || (end == target && position.affinity == TextAffinity::upstream)) {
        return this;
    }
    offset = end;
    return nullptr;
}

RenderComparison TextSpan::compareTo(const InlineSpan& other) const {
    if (this == &other) return RenderComparison::identical;
    const auto* o = dynamic_cast<const TextSpan*>(&other);
    if (!o || typeid(*o) != typeid(*this)) return RenderComparison::layout;
    if (o->props_.text != props_.text || o->props_.children.size() != props_.children.size()) {
        return RenderComparison::layout;
    }
    RenderComparison result =
        (o->props_.recognizer == props_.recognizer && o->props_.mouseCursor == props_.mouseCursor &&
         o->props_.semanticsLabel == props_.semanticsLabel)
            ? RenderComparison::identical
            : RenderComparison::metadata;
    result = maxComparison(result, compareStyles(style(), o->style()));
    if (result == RenderComparison::layout) return result;
    for (size_t i = 0; i < props_.children.size(); ++i) {
        const auto& a = props_.children[i];
        const auto& b = o->props_.children[i];
        if (!a || !b) {
            if (a != b) return RenderComparison::layout;
            continue;
        }
        result = maxComparison(result, a->compareTo(*b));
        if (result == RenderComparison::layout) return result;
    }
    return result;
}

bool TextSpan::equals(const InlineSpan& other) const {
    if (this == &other) return true;
    const auto* o = dynamic_cast<const TextSpan*>(&other);
    if (!o || typeid(*o) != typeid(*this)) return false;
    if (o->props_.text != props_.text || o->style() != style() || o->props_.recognizer != props_.recognizer ||
        o->props_.mouseCursor != props_.mouseCursor || o->props_.semanticsLabel != props_.semanticsLabel ||
        o->props_.children.size() != props_.children.size()) {
        return false;
    }
    for (size_t i = 0; i < props_.children.size(); ++i) {
        const auto& a = props_.children[i];
        const auto& b = o->props_.children[i];
        if (a == b) continue;
        if (!a || !b || !a->equals(*b)) return false;
    }
    return true;
}

// --- PlaceholderSpan ---

PlaceholderSpan::PlaceholderSpan(PlaceholderSpanProps props)
    : InlineSpan(std::move(props.style)), alignment_(props.alignment), baseline_(props.baseline) {}

void PlaceholderSpan::build(ParagraphBuilder& builder,
                            const std::vector<PlaceholderDimensions>& dimensions) const {
    const bool hasStyle = style().has_value();
    if (hasStyle) builder.pushStyle(*style());
    const size_t index = size_t(builder.placeholderCount());
    const PlaceholderDimensions dims =
        index < dimensions.size() ? dimensions[index] : PlaceholderDimensions{};
    builder.addPlaceholder(dims.size.width, dims.size.height, alignment_, dims.baselineOffset,
                           dims.baseline ? dims.baseline : baseline_);
    if (hasStyle) builder.pop();
}

bool PlaceholderSpan::visitChildren(const std::function<bool(const InlineSpan&)>& visitor) const {
    return visitor(*this);
}

void PlaceholderSpan::computeToPlainText(QString& buffer, bool, bool includePlaceholders) const {
    if (includePlaceholders) buffer += QChar(kObjectReplacement);
}

const InlineSpan* PlaceholderSpan::getSpanForPositionVisitor(TextPosition position, int& offset) const {
    if (position.offset == offset) return this;
    offset += 1;
    return nullptr;
}

RenderComparison PlaceholderSpan::compareTo(const InlineSpan& other) const {
    if (this == &other) return RenderComparison::identical;
    const auto* o = dynamic_cast<const PlaceholderSpan*>(&other);
    if (!o || typeid(*o) != typeid(*this)) return RenderComparison::layout;
    if (o->alignment_ != alignment_ || o->baseline_ != baseline_) return RenderComparison::layout;
    return compareStyles(style(), o->style());
}

bool PlaceholderSpan::equals(const InlineSpan& other) const {
    if (this == &other) return true;
    const auto* o = dynamic_cast<const PlaceholderSpan*>(&other);
    return o && typeid(*o) == typeid(*this) && o->alignment_ == alignment_ && o->baseline_ == baseline_ &&
           o->style() == style();
}

}  // namespace ui
