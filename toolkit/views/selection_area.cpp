#include "toolkit/views/selection_area.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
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

namespace {

// The paragraphs of one container that builds its own copied text.
struct ContentGroup {
    SelectedContentBuilder build;
};

// A registrar that can be told which container's rule a paragraph's text follows.
class GroupingRegistrar : public SelectionRegistrar {
public:
    void addSelectable(RenderParagraph& paragraph) override { addGrouped(paragraph, nullptr); }
    virtual void addGrouped(RenderParagraph& paragraph, const std::shared_ptr<ContentGroup>& group) = 0;
};

// The registrar below a container with its own rule: passes its paragraphs on to the registrar above,
// naming its group (a nested container's group wins). It keeps them so it can move them when the
// registrar above changes.
class GroupRegistrar final : public GroupingRegistrar {
public:
    explicit GroupRegistrar(std::shared_ptr<ContentGroup> group) : group_(std::move(group)) {}

    void addGrouped(RenderParagraph& paragraph, const std::shared_ptr<ContentGroup>& inner) override {
        std::erase_if(members_, [&](const auto& m) { return m.first == &paragraph; });
        members_.emplace_back(&paragraph, inner ? inner : group_);
        forward(paragraph, members_.back().second);
    }
    void removeSelectable(RenderParagraph& paragraph) override {
        std::erase_if(members_, [&](const auto& m) { return m.first == &paragraph; });
        if (parent_) parent_->removeSelectable(paragraph);
    }
    void setParent(std::shared_ptr<SelectionRegistrar> parent) {
        if (parent == parent_) return;
        if (parent_) {
            for (const auto& m : members_) parent_->removeSelectable(*m.first);
        }
        parent_ = std::move(parent);
        for (const auto& m : members_) forward(*m.first, m.second);
    }

private:
    void forward(RenderParagraph& paragraph, const std::shared_ptr<ContentGroup>& group) {
        if (auto* grouping = dynamic_cast<GroupingRegistrar*>(parent_.get())) grouping->addGrouped(paragraph, group);
        else if (parent_) parent_->addSelectable(paragraph);
    }

    std::shared_ptr<ContentGroup> group_;
    std::shared_ptr<SelectionRegistrar> parent_;
    std::vector<std::pair<RenderParagraph*, std::shared_ptr<ContentGroup>>> members_;
};

struct ContentGroupScopeProps {
    SelectedContentBuilder selectedContent = nullptr;
    std::shared_ptr<SelectionRegistrar> parent = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

// Owns a container's group and registrar, so that both outlive rebuilds.
class ContentGroupScope final : public StatefulView {
public:
    using Props = ContentGroupScopeProps;
    explicit ContentGroupScope(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

class ContentGroupScopeState final : public State<ContentGroupScope> {
public:
    void initState() override { update(); }
    void didUpdateView(const ContentGroupScope&) override { update(); }
    ViewPtr build(BuildContext&) override {
        return make<SelectionRegistrarScope>({.registrar = registrar_, .child = view().props().child});
    }

private:
    void update() {
        group_->build = view().props().selectedContent;
        registrar_->setParent(view().props().parent);
    }
    std::shared_ptr<ContentGroup> group_ = std::make_shared<ContentGroup>();
    std::shared_ptr<GroupRegistrar> registrar_ = std::make_shared<GroupRegistrar>(group_);
};

std::unique_ptr<StateBase> ContentGroupScope::createState() const { return std::make_unique<ContentGroupScopeState>(); }

}  // namespace

ViewPtr SelectionContainer::build(BuildContext& context) const {
    if (!props_.enabled) return make<SelectionRegistrarScope>({.registrar = nullptr, .child = props_.child});
    if (!props_.selectedContent) return props_.child;
    std::shared_ptr<SelectionRegistrar> parent = SelectionRegistrarScope::maybeOf(context);
    if (!parent) return props_.child;
    return make<ContentGroupScope>(
        {.selectedContent = props_.selectedContent, .parent = std::move(parent), .child = props_.child});
}

namespace {

// A place in the area's text: a paragraph and a UTF-16 offset into its plain text.
struct Anchor {
    RenderParagraph* paragraph = nullptr;
    int offset = 0;
};

std::u16string textOf(const RenderParagraph& paragraph) { return toUtf16(paragraph.plainText()); }

class Registrar final : public GroupingRegistrar {
public:
    void addGrouped(RenderParagraph& paragraph, const std::shared_ptr<ContentGroup>& group) override {
        if (std::find(paragraphs.begin(), paragraphs.end(), &paragraph) == paragraphs.end()) {
            paragraphs.push_back(&paragraph);
        }
        if (group) groups[&paragraph] = group;
        else groups.erase(&paragraph);
    }
    void removeSelectable(RenderParagraph& paragraph) override {
        std::erase(paragraphs, &paragraph);
        groups.erase(&paragraph);
        if (onRemoved) onRemoved(paragraph);
    }
    std::shared_ptr<ContentGroup> groupOf(RenderParagraph* paragraph) const {
        const auto it = groups.find(paragraph);
        return it == groups.end() ? nullptr : it->second;
    }
    std::vector<RenderParagraph*> paragraphs;
    std::map<RenderParagraph*, std::shared_ptr<ContentGroup>> groups;
    std::function<void(RenderParagraph&)> onRemoved;
};

// The selected part of a paragraph's text, when it holds part of the selection.
std::optional<std::string> selectedTextOf(const RenderParagraph& paragraph) {
    if (!paragraph.selection()) return std::nullopt;
    const std::u16string text = textOf(paragraph);
    const TextRange r = *paragraph.selection();
    const int start = std::clamp(r.start, 0, static_cast<int>(text.size()));
    const int end = std::clamp(r.end, start, static_cast<int>(text.size()));
    std::u16string part = text.substr(start, end - start);
    std::erase(part, u'\uFFFC');  // inline views have no text
    return toUtf8(part);
}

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
        // A line per paragraph; a container with its own rule gives one part where its first paragraph is.
        const auto list = ordered();
        std::vector<std::string> parts;
        std::set<const ContentGroup*> done;
        for (RenderParagraph* p : list) {
            const std::shared_ptr<ContentGroup> group = registrar_->groupOf(p);
            if (!group) {
                if (auto text = selectedTextOf(*p)) parts.push_back(std::move(*text));
                continue;
            }
            if (!done.insert(group.get()).second) continue;
            std::vector<std::string> texts;
            for (RenderParagraph* member : list) {
                if (registrar_->groupOf(member) != group) continue;
                if (auto text = selectedTextOf(*member)) texts.push_back(std::move(*text));
            }
            if (texts.empty() || !group->build) continue;
            std::optional<std::string> part;
            runGuarded("selected content", [&] { part = group->build(texts); });
            if (part) parts.push_back(std::move(*part));
        }
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0 && (parts[i - 1].empty() || parts[i - 1].back() != '\n')) out += '\n';
            out += parts[i];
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
