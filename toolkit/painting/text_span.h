#pragma once
// Inline spans: the rich content of a paragraph as a tree. A TextSpan holds text, a style (merged onto its
// parent's) and children; a PlaceholderSpan reserves room for inline content laid out elsewhere (the
// views put a child view there) and appears in the plain text as U+FFFC.
//
// Spans are immutable and shared (InlineSpanPtr). Equality is deep; compareTo tells the render layer
// whether a change needs a new layout, a repaint or only new metadata (recogniser, cursor, label).
//
// The gesture recogniser and the mouse cursor of a span belong to the layers that handle input; here they
// are opaque handles. An absent cursor lets the render layer choose (a click cursor when the span has a
// recogniser, the surrounding cursor otherwise).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/text_style.h"
#include "toolkit/painting/text_types.h"

class QString;

namespace ui {

class GestureRecognizer;  // defined with the gestures
class MouseCursor;        // defined with the mouse tracker
class ParagraphBuilder;
class InlineSpan;

using InlineSpanPtr = std::shared_ptr<const InlineSpan>;

class InlineSpan {
public:
    virtual ~InlineSpan() = default;
    InlineSpan(const InlineSpan&) = delete;
    InlineSpan& operator=(const InlineSpan&) = delete;

    const std::optional<TextStyle>& style() const { return style_; }

    // Adds this span's content to the builder. Placeholders take their sizes from `dimensions` in order
    // (a missing entry counts as an empty size).
    virtual void build(ParagraphBuilder& builder,
                       const std::vector<PlaceholderDimensions>& dimensions = {}) const = 0;

    // Calls `visitor` on this span and then on its descendants in text order, until it returns false.
    // Returns false when the visit was stopped.
    virtual bool visitChildren(const std::function<bool(const InlineSpan&)>& visitor) const = 0;

    // The text of the tree in order (UTF-8). Semantics labels replace their span's text when included;
    // placeholders are U+FFFC when included.
    std::string toPlainText(bool includeSemanticsLabels = true, bool includePlaceholders = true) const;
    QString toPlainTextUtf16(bool includeSemanticsLabels = true, bool includePlaceholders = true) const;
    virtual void computeToPlainText(QString& buffer, bool includeSemanticsLabels,
                                    bool includePlaceholders) const = 0;

    // The span holding the UTF-16 offset of the plain text (labels excluded, placeholders included); at a
    // boundary between spans the affinity decides. Null when no span holds it.
    const InlineSpan* getSpanForPosition(TextPosition position) const;
    // The code unit at `index` of that plain text, if any.
    std::optional<char16_t> codeUnitAt(int index) const;

    virtual RenderComparison compareTo(const InlineSpan& other) const = 0;
    virtual bool equals(const InlineSpan& other) const = 0;
    bool operator==(const InlineSpan& other) const { return equals(other); }

    // Used by getSpanForPosition: returns this span when it holds the position, else advances `offset`
    // past its own text and returns null (children are visited by the caller).
    virtual const InlineSpan* getSpanForPositionVisitor(TextPosition position, int& offset) const = 0;

protected:
    explicit InlineSpan(std::optional<TextStyle> style) : style_(std::move(style)) {}

private:
    std::optional<TextStyle> style_;
};

struct TextSpanProps {
    std::optional<std::string> text;
    std::vector<InlineSpanPtr> children;
    std::optional<TextStyle> style;
    std::shared_ptr<GestureRecognizer> recognizer;
    std::shared_ptr<const MouseCursor> mouseCursor;
    // Read by accessibility instead of the text.
    std::optional<std::string> semanticsLabel;
};

class TextSpan : public InlineSpan {
public:
    explicit TextSpan(TextSpanProps props);
    ~TextSpan() override;
    static std::shared_ptr<const TextSpan> make(TextSpanProps props) {
        return std::make_shared<const TextSpan>(std::move(props));
    }

    const std::optional<std::string>& text() const { return props_.text; }
    // The text in UTF-16 (empty when absent).
    const QString& textUtf16() const;
    const std::vector<InlineSpanPtr>& children() const { return props_.children; }
    const std::shared_ptr<GestureRecognizer>& recognizer() const { return props_.recognizer; }
    const std::shared_ptr<const MouseCursor>& mouseCursor() const { return props_.mouseCursor; }
    const std::optional<std::string>& semanticsLabel() const { return props_.semanticsLabel; }

    void build(ParagraphBuilder& builder,
               const std::vector<PlaceholderDimensions>& dimensions = {}) const override;
    bool visitChildren(const std::function<bool(const InlineSpan&)>& visitor) const override;
    void computeToPlainText(QString& buffer, bool includeSemanticsLabels,
                            bool includePlaceholders) const override;
    const InlineSpan* getSpanForPositionVisitor(TextPosition position, int& offset) const override;
    RenderComparison compareTo(const InlineSpan& other) const override;
    bool equals(const InlineSpan& other) const override;

private:
    TextSpanProps props_;
    // Held apart so that this header needs no Qt.
    std::unique_ptr<const QString> text16_;
};

struct PlaceholderSpanProps {
    PlaceholderAlignment alignment = PlaceholderAlignment::bottom;
    std::optional<TextBaseline> baseline;
    std::optional<TextStyle> style;
};

// Room for inline content. Views derive their inline-view span from it.
class PlaceholderSpan : public InlineSpan {
public:
    explicit PlaceholderSpan(PlaceholderSpanProps props);
    static std::shared_ptr<const PlaceholderSpan> make(PlaceholderSpanProps props) {
        return std::make_shared<const PlaceholderSpan>(std::move(props));
    }

    PlaceholderAlignment alignment() const { return alignment_; }
    const std::optional<TextBaseline>& baseline() const { return baseline_; }

    void build(ParagraphBuilder& builder,
               const std::vector<PlaceholderDimensions>& dimensions = {}) const override;
    bool visitChildren(const std::function<bool(const InlineSpan&)>& visitor) const override;
    void computeToPlainText(QString& buffer, bool includeSemanticsLabels,
                            bool includePlaceholders) const override;
    const InlineSpan* getSpanForPositionVisitor(TextPosition position, int& offset) const override;
    RenderComparison compareTo(const InlineSpan& other) const override;
    bool equals(const InlineSpan& other) const override;

private:
    PlaceholderAlignment alignment_;
    std::optional<TextBaseline> baseline_;
};

// The number of placeholders in a span tree.
int countPlaceholders(const InlineSpan& span);

}  // namespace ui
