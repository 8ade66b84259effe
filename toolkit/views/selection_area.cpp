#include "toolkit/views/selection_area.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/gestures/constants.h"
#include "toolkit/platform/clipboard.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/rendering/paragraph_box.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/text_editing_value.h"

namespace ui {

bool SelectionRegistrarScope::updateShouldNotify(const InheritedView& oldView) const {
    return static_cast<const SelectionRegistrarScope&>(oldView).registrar_ != registrar_;
}

std::shared_ptr<SelectionRegistrar> SelectionRegistrarScope::maybeOf(BuildContext& context) {
    InheritedElement* element = context.getElementForInheritedViewOfExactType<SelectionRegistrarScope>();
    if (element == nullptr) return nullptr;
    return static_cast<const SelectionRegistrarScope&>(element->inheritedView()).registrar();
}

ViewPtr SelectionContainer::build(BuildContext&) const {
    if (props_.enabled) return props_.child;
    return make<SelectionRegistrarScope>({.registrar = nullptr, .child = props_.child});
}

namespace {

// A place in the area's text: a paragraph and a UTF-16 offset into its plain text.
struct Anchor {
    RenderParagraph* paragraph = nullptr;
    int offset = 0;
};

std::u16string textOf(const RenderParagraph& paragraph) { return toUtf16(paragraph.plainText()); }

class Registrar final : public SelectionRegistrar {
public:
    void addSelectable(RenderParagraph& paragraph) override {
        if (std::find(paragraphs.begin(), paragraphs.end(), &paragraph) == paragraphs.end()) {
            paragraphs.push_back(&paragraph);
        }
    }
    void removeSelectable(RenderParagraph& paragraph) override {
        std::erase(paragraphs, &paragraph);
        if (onRemoved) onRemoved(paragraph);
    }
    std::vector<RenderParagraph*> paragraphs;
    std::function<void(RenderParagraph&)> onRemoved;
};

class SelectionAreaStateImpl final : public SelectionAreaState {
public:
    void initState() override {
        focusNode_ = view().props().focusNode ? view().props().focusNode
                                              : std::make_shared<FocusNode>(FocusNodeOptions{.debugLabel = "SelectionArea"});
        registrar_->onRemoved = [this](RenderParagraph& paragraph) {
            // A paragraph that leaves takes the selection with it when it held an end.
            if (base_.paragraph == &paragraph || extent_.paragraph == &paragraph) {
                base_ = extent_ = {};
                for (RenderParagraph* p : registrar_->paragraphs) p->setSelection(std::nullopt, Color());
            }
        };
    }

    void dispose() override {
        registrar_->onRemoved = nullptr;
        for (RenderParagraph* p : registrar_->paragraphs) p->setSelection(std::nullopt, Color());
    }

    ViewPtr build(BuildContext&) override {
        ViewPtr scope = make<SelectionRegistrarScope>({.registrar = registrar_, .child = view().props().child});
        ViewPtr gestures = make<GestureDetector>({
            .onTapDown = [this](const TapDownDetails& d) { tapDown(d.globalPosition); },
            .onPanDown =
                [this](const DragDownDetails& d) {
                    dragDown_ = d.globalPosition;
                    focusNode_->requestFocus();
                },
            .onPanStart = [this](const DragStartDetails& d) { selectBetween(dragDown_, d.globalPosition); },
            .onPanUpdate = [this](const DragUpdateDetails& d) { extendTo(d.globalPosition); },
            .child = scope,
        });
        return make<Focus>({
            .focusNode = focusNode_,
            .onKeyEvent = [this](FocusNode&, const KeyEvent& event) { return keyEvent(event); },
            .includeSemantics = false,
            .child = gestures,
        });
    }

    std::string selectedContent() const override {
        std::string out;
        bool first = true;
        for (RenderParagraph* p : ordered()) {
            if (!p->selection()) continue;
            const std::u16string text = textOf(*p);
            const TextRange r = *p->selection();
            const int start = std::clamp(r.start, 0, static_cast<int>(text.size()));
            const int end = std::clamp(r.end, start, static_cast<int>(text.size()));
            std::u16string part = text.substr(start, end - start);
            std::erase(part, u'\uFFFC');  // inline views have no text
            if (!first) out += '\n';
            out += toUtf8(part);
            first = false;
        }
        return out;
    }

    void selectAll() override {
        const auto list = ordered();
        if (list.empty()) return;
        base_ = {list.front(), 0};
        extent_ = {list.back(), static_cast<int>(textOf(*list.back()).size())};
        apply();
    }

    void clearSelection() override {
        base_ = extent_ = {};
        apply();
    }

    bool copySelection() override {
        const std::string content = selectedContent();
        if (content.empty()) return false;
        try {
            Clipboard::instance().setText(content);
        } catch (const ClipboardError& error) {
            debugLog(std::string("[text] copy failed: ") + error.what());
            return false;
        }
        return true;
    }

    void selectBetween(Offset from, Offset to) override {
        base_ = anchorAt(from);
        extent_ = anchorAt(to);
        apply();
    }

private:
    // The paragraphs in reading order: top to bottom, then left to right.
    std::vector<RenderParagraph*> ordered() const {
        std::vector<std::pair<Offset, RenderParagraph*>> placed;
        for (RenderParagraph* p : registrar_->paragraphs) {
            if (!p->attached() || !p->hasSize()) continue;
            placed.emplace_back(p->localToGlobal({0, 0}), p);
        }
        std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
            if (a.first.dy != b.first.dy) return a.first.dy < b.first.dy;
            return a.first.dx < b.first.dx;
        });
        std::vector<RenderParagraph*> out;
        for (const auto& entry : placed) out.push_back(entry.second);
        return out;
    }

    // The place nearest a window position: inside the first paragraph that reaches below it, or the
    // end of the last one.
    Anchor anchorAt(Offset global) const {
        const auto list = ordered();
        if (list.empty()) return {};
        for (RenderParagraph* p : list) {
            const std::optional<Offset> local = p->globalToLocal(global);
            if (!local) continue;
            if (local->dy < 0) return {p, 0};
            if (local->dy <= p->size().height) {
                const int length = static_cast<int>(textOf(*p).size());
                return {p, std::clamp(p->textPainter().getPositionForOffset(*local).offset, 0, length)};
            }
        }
        return {list.back(), static_cast<int>(textOf(*list.back()).size())};
    }

    void extendTo(Offset global) {
        if (base_.paragraph == nullptr) return;
        extent_ = anchorAt(global);
        apply();
    }

    void tapDown(Offset global) {
        focusNode_->requestFocus();
        const Duration now = Scheduler::instance().monotonicNow();
        const Offset delta = global - lastTap_;
        tapCount_ = now - lastTapTime_ <= kDoubleTapTimeout && std::hypot(delta.dx, delta.dy) <= kDoubleTapTouchSlop
                        ? tapCount_ % 3 + 1
                        : 1;
        lastTapTime_ = now;
        lastTap_ = global;
        const Anchor at = anchorAt(global);
        if (at.paragraph == nullptr || tapCount_ == 1) {
            clearSelection();
            return;
        }
        const std::u16string text = textOf(*at.paragraph);
        const TextRange range = tapCount_ == 2 ? wordAt(text, at.offset) : TextRange{0, static_cast<int>(text.size())};
        base_ = {at.paragraph, range.start};
        extent_ = {at.paragraph, range.end};
        apply();
    }

    KeyEventResult keyEvent(const KeyEvent& event) {
        if (!event.isDownOrRepeat() || !event.modifiers.control()) return KeyEventResult::ignored;
        if (event.logicalKey == LogicalKey::keyA) {
            selectAll();
            return KeyEventResult::handled;
        }
        if (event.logicalKey == LogicalKey::keyC || event.logicalKey == LogicalKey::insert) {
            copySelection();
            return KeyEventResult::handled;
        }
        return KeyEventResult::ignored;
    }

    // Gives every paragraph its share of the selection between base and extent.
    void apply() {
        const auto list = ordered();
        auto indexOf = [&](RenderParagraph* p) {
            const auto it = std::find(list.begin(), list.end(), p);
            return it == list.end() ? -1 : static_cast<int>(it - list.begin());
        };
        int startIndex = indexOf(base_.paragraph);
        int endIndex = indexOf(extent_.paragraph);
        int startOffset = base_.offset;
        int endOffset = extent_.offset;
        if (startIndex > endIndex || (startIndex == endIndex && startOffset > endOffset)) {
            std::swap(startIndex, endIndex);
            std::swap(startOffset, endOffset);
        }
        const Color color = view().props().selectionColor;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (startIndex < 0 || i < startIndex || i > endIndex) {
                list[i]->setSelection(std::nullopt, color);
                continue;
            }
            const int length = static_cast<int>(textOf(*list[i]).size());
            const int from = i == startIndex ? startOffset : 0;
            const int to = i == endIndex ? endOffset : length;
            list[i]->setSelection(TextRange{from, to}, color);
        }
        const std::string content = selectedContent();
        if (content != lastReported_) {
            lastReported_ = content;
            if (view().props().onSelectionChanged) view().props().onSelectionChanged(content);
        }
    }

    std::shared_ptr<Registrar> registrar_ = std::make_shared<Registrar>();
    std::shared_ptr<FocusNode> focusNode_;
    Anchor base_;
    Anchor extent_;
    Offset dragDown_;
    Offset lastTap_;
    Duration lastTapTime_{-1'000'000'000};
    int tapCount_ = 0;
    std::string lastReported_;
};

}  // namespace

std::unique_ptr<StateBase> SelectionArea::createState() const { return std::make_unique<SelectionAreaStateImpl>(); }

UI_INSTANTIATE_MAKE(SelectionArea);
UI_INSTANTIATE_MAKE(SelectionContainer);
UI_INSTANTIATE_MAKE(SelectionRegistrarScope);

}  // namespace ui
