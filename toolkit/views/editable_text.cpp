#include "toolkit/views/editable_text.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "toolkit/core/scheduler.h"
#include "toolkit/gestures/constants.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/platform/text_input.h"
#include "toolkit/rendering/editable_box.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scrollable.h"
#include "toolkit/views/semantics.h"

namespace ui {

namespace {

constexpr Duration kCursorBlinkHalfPeriod = std::chrono::milliseconds(500);

// Where the state finds the box it shows (set when the box is made, cleared when it goes).
using EditableBoxSlot = std::shared_ptr<std::weak_ptr<RenderEditable>>;

struct EditableBoxProps {
    RenderEditableOptions options;
    EditableBoxSlot slot;
    // The views of the embed blocks.
    std::vector<ViewPtr> children = {};
    Key key = {};
};

class EditableBox final : public MultiChildRenderObjectView {
public:
    using Props = EditableBoxProps;
    explicit EditableBox(Props props) : MultiChildRenderObjectView(props.key, props.children), props_(std::move(props)) {}
    std::shared_ptr<RenderObject> createRenderObject(BuildContext&) const override {
        auto box = std::make_shared<RenderEditable>(props_.options);
        *props_.slot = box;
        return box;
    }
    void updateRenderObject(BuildContext&, RenderObject& renderObject) const override {
        static_cast<RenderEditable&>(renderObject).setOptions(props_.options);
    }

private:
    Props props_;
};

bool typesText(const KeyEvent& event) {
    if (event.character.empty() || !event.isDownOrRepeat()) return false;
    if (event.modifiers.control() || event.modifiers.meta()) return false;
    const unsigned char first = static_cast<unsigned char>(event.character.front());
    return first >= 0x20 && first != 0x7F;
}

class EditableTextStateImpl final : public EditableTextState, public TextInputClient, public TextCaretLayout {
public:
    void initState() override {
        focusNode_ = view().props().focusNode ? view().props().focusNode
                                              : std::make_shared<FocusNode>(FocusNodeOptions{.debugLabel = "EditableText"});
        session_ = std::make_unique<TextEditingSession>(controller(), config());
        wireSession();
        listenToController();
    }

    void didUpdateView(const EditableText& oldView) override {
        if (oldView.props().controller != view().props().controller) {
            session_ = std::make_unique<TextEditingSession>(controller(), config());
            listenToController();
        } else {
            session_->setConfig(config());
        }
        if (oldView.props().focusNode != view().props().focusNode) {
            focusNode_ = view().props().focusNode
                             ? view().props().focusNode
                             : std::make_shared<FocusNode>(FocusNodeOptions{.debugLabel = "EditableText"});
        }
        wireSession();
    }

    void dispose() override {
        blink_.cancel();
        connection_.reset();
        if (removeControllerListener_) removeControllerListener_();
    }

    ViewPtr build(BuildContext&) override {
        const auto& p = view().props();
        const TextEditingValue& value = controller()->value();
        const bool focused = focusNode_->hasFocus();
        std::optional<TextBlockLayout> blocks;
        if (p.blockBuilder && p.multiline && !p.obscureText) blocks = p.blockBuilder(value.text);
        RenderEditableOptions options{
            .text = value.text,
            .style = p.style,
            .richText = !blocks && p.textSpanBuilder && !value.text.empty() ? p.textSpanBuilder(value.text) : nullptr,
            .placeholder = p.placeholder,
            .placeholderStyle = p.placeholderStyle,
            .selectionBase = value.selection.baseOffset,
            .selectionExtent = value.selection.extentOffset,
            .affinity = value.selection.affinity,
            .composing = value.composing,
            .multiline = p.multiline,
            .minLines = p.minLines,
            .maxLines = p.multiline ? p.maxLines : std::optional<int>(1),
            .obscure = p.obscureText,
            .textAlign = p.textAlign,
            .showCursor = focused && cursorOn_ && !p.readOnly,
            .showSelection = focused,
            .cursorColor = p.cursorColor,
            .selectionColor = p.selectionColor.value_or(p.cursorColor.withOpacity(0.35)),
        };
        std::vector<ViewPtr> embeds;
        if (blocks) {
            options.blocks = std::move(blocks->blocks);
            embeds = std::move(blocks->embeds);
        }
        ViewPtr shown = make<EditableBox>({.options = std::move(options), .slot = slot_, .children = std::move(embeds)});
        ViewPtr gestures = make<GestureDetector>({
            .onTapDown = [this](const TapDownDetails& d) { tapDown(d); },
            .onSecondaryTapUp = [this](const TapUpDetails& d) { contextMenu(d.localPosition, d.globalPosition); },
            .onLongPressStart =
                [this](const LongPressStartDetails& d) {
                    if (!laidOut()) return;
                    session_->selectWordAt(box()->positionForPoint(d.localPosition), SelectionChangedCause::longPress);
                },
            // A drag selects from where the pointer went down, not from where it passed the slop.
            .onPanDown = [this](const DragDownDetails& d) { dragDown_ = d.localPosition; },
            .onPanStart = [this](const DragStartDetails& d) {
                dragTo(dragDown_, true);
                dragTo(d.localPosition, false);
            },
            .onPanUpdate = [this](const DragUpdateDetails& d) { dragTo(d.localPosition, false); },
            .child = shown,
        });
        ViewPtr semantics = make<Semantics>({
            .identifier = p.identifier,
            .label = p.placeholder,
            .value = p.obscureText ? std::string() : value.utf8Text(),
            .enabled = true,
            .focused = focused,
            .textField = true,
            .multiline = p.multiline,
            .focusable = true,
            .readOnly = p.readOnly,
            .obscured = p.obscureText,
            .maxValueLength = p.maxLength,
            .onTap = [this] { focusNode_->requestFocus(); },
            .child = gestures,
        });
        return make<Focus>({
            .focusNode = focusNode_,
            .autofocus = p.autofocus,
            .onFocusChange = [this](bool hasFocus) { focusChanged(hasFocus); },
            .onKeyEvent = [this](FocusNode&, const KeyEvent& event) { return keyEvent(event); },
            .includeSemantics = false,
            .child = semantics,
        });
    }

    // --- EditableTextState
    bool perform(EditingCommand command) override { return session_->perform(command, laidOut() ? this : nullptr); }
    std::optional<int> verticalMove(int offset, double dy) const override {
        if (!laidOut()) return std::nullopt;
        return verticalMove(offset, controller()->value().selection.affinity, dy);
    }
    bool cursorVisible() const override { return focusNode_->hasFocus() && cursorOn_ && !view().props().readOnly; }

    void showPosition(int offset) override {
        revealOffset_ = offset;
        if (revealScheduled_) return;
        revealScheduled_ = true;
        std::weak_ptr<bool> alive = alive_;
        Scheduler::instance().addPostFrameCallback([this, alive](Duration) {
            if (alive.expired() || !mounted()) return;
            revealScheduled_ = false;
            reveal(revealOffset_);
        });
        Scheduler::instance().scheduleFrame();
    }

    // --- TextCaretLayout (valid while laid out)
    int verticalMove(int offset, TextAffinity affinity, double dy) const override {
        return box()->verticalMove(offset, affinity, dy);
    }
    TextRange lineAt(int offset, TextAffinity affinity) const override { return box()->lineAt(offset, affinity); }
    double lineHeight() const override { return box()->lineHeight(); }
    double pageHeight() const override {
        // At least a line, at most what is shown of the field.
        return std::max(box()->lineHeight(), box()->size().height);
    }

    // --- TextInputClient
    TextInputState textInputState() const override {
        const TextEditingValue& value = controller()->value();
        TextInputState state;
        state.text = view().props().obscureText ? std::u16string() : value.text;
        state.cursor = std::max(value.selection.extentOffset, 0);
        state.anchor = std::max(value.selection.baseOffset, 0);
        state.multiline = view().props().multiline;
        state.obscured = view().props().obscureText;
        state.readOnly = view().props().readOnly;
        if (laidOut()) {
            const Rect caret = box()->caretRect(state.cursor);
            const Offset topLeft = box()->localToGlobal({caret.left, caret.top});
            state.cursorRect = Rect::fromLTWH(topLeft.dx, topLeft.dy, caret.width(), caret.height());
        }
        return state;
    }
    void inputMethodPreedit(const std::u16string& preedit, int cursor) override {
        session_->setComposingText(preedit, cursor);
        showCaret();
    }
    void inputMethodCommit(const std::u16string& text, int replaceStart, int replaceLength) override {
        session_->commitText(text, replaceStart, replaceLength);
        showCaret();
    }

private:
    // The caller's controller, or the field's own when it gave none.
    const std::shared_ptr<TextEditingController>& controller() const {
        if (view().props().controller) return view().props().controller;
        if (!ownController_) ownController_ = std::make_shared<TextEditingController>();
        return ownController_;
    }

    TextEditingConfig config() const {
        const auto& p = view().props();
        return {.multiline = p.multiline,
                .readOnly = p.readOnly,
                .obscure = p.obscureText,
                .maxLength = p.maxLength,
                .formatters = p.inputFormatters};
    }

    void wireSession() {
        const auto& p = view().props();
        session_->onChanged = p.onChanged;
        session_->onSelectionChanged = p.onSelectionChanged;
        session_->onSubmitted = [this](const std::string& text) {
            const auto& props = view().props();
            if (props.onSubmitted) props.onSubmitted(text);
            if (props.onEditingComplete) props.onEditingComplete();
        };
    }

    void listenToController() {
        if (removeControllerListener_) removeControllerListener_();
        removeControllerListener_ = controller()->addListener([this] {
            restartBlink();
            setState();
            if (connection_ && connection_->attached()) TextInput::instance().notifyStateChanged();
        });
    }

    RenderEditable* box() const {
        auto box = slot_->lock();
        return box.get();
    }
    bool laidOut() const {
        RenderEditable* b = box();
        return b != nullptr && b->hasSize();
    }

    KeyEventResult keyEvent(const KeyEvent& event) {
        if (view().props().onKeyEvent) {
            const KeyEventResult result = view().props().onKeyEvent(event);
            if (result != KeyEventResult::ignored) {
                showCaret();
                return result;
            }
        }
        if (session_->handleKey(event, laidOut() ? this : nullptr)) {
            showCaret();
            return KeyEventResult::handled;
        }
        if (typesText(event) && !view().props().readOnly) {
            session_->insertText(toUtf16(event.character));
            showCaret();
            return KeyEventResult::handled;
        }
        // Keys this field would act on are not handed to shortcuts further up while it has focus.
        return KeyEventResult::ignored;
    }

    void contextMenu(Offset local, Offset global) {
        if (!laidOut() || !view().props().onContextMenu) return;
        focusNode_->requestFocus();
        const int offset = box()->positionForPoint(local);
        const TextSelection selection = controller()->value().selection;
        // A click outside the selection moves the caret there first.
        if (!selection.isValid() || offset < selection.start() || offset > selection.end()) {
            session_->setSelection(TextSelection::collapsed(offset), SelectionChangedCause::tap);
        }
        const auto& p = view().props();
        const TextSelection now = controller()->value().selection;
        const bool hasSelection = now.isValid() && !now.isCollapsed();
        std::weak_ptr<bool> alive = alive_;
        TextContextMenuRequest request{
            .globalPosition = global,
            .canCopy = hasSelection && !p.obscureText,
            .canCut = hasSelection && !p.obscureText && !p.readOnly,
            .canPaste = !p.readOnly,
            .canSelectAll = controller()->value().length() > 0,
            .perform =
                [this, alive](EditingIntent intent) {
                    if (alive.expired() || !mounted()) return;
                    perform({intent});
                },
        };
        p.onContextMenu(request);
    }

    void showCaret() {
        const TextSelection& selection = controller()->value().selection;
        if (selection.isValid()) showPosition(selection.extentOffset);
    }

    // Scrolls the innermost vertical scrollable so that the caret at `offset` is inside its viewport,
    // moving only as far as needed.
    void reveal(int offset) {
        if (!laidOut()) return;
        RenderEditable* field = box();
        const Rect caret = field->caretRect(std::clamp(offset, 0, controller()->value().length()));
        for (ScrollableState* scrollable : Scrollable::chainOf(context())) {
            if (scrollable->axis() != Axis::vertical) continue;
            auto* viewport = dynamic_cast<RenderBox*>(scrollable->context().findRenderObject());
            if (viewport == nullptr || !viewport->hasSize()) return;
            const double top = field->localToGlobal({0, caret.top}).dy;
            const double bottom = field->localToGlobal({0, caret.bottom}).dy;
            const double viewTop = viewport->localToGlobal({0, 0}).dy;
            const double viewBottom = viewTop + viewport->size().height;
            if (top < viewTop) {
                (void)scrollable->position().ensureVisible(*field, 0.0, Duration(0), Curves::ease, caret);
            } else if (bottom > viewBottom) {
                (void)scrollable->position().ensureVisible(*field, 1.0, Duration(0), Curves::ease, caret);
            }
            return;
        }
    }

    void focusChanged(bool hasFocus) {
        if (!mounted()) return;  // the focus node let go while the field was leaving the tree
        if (hasFocus) {
            connection_ = TextInput::instance().attach(*this);
            if (!controller()->value().selection.isValid()) {
                controller()->setSelection(TextSelection::collapsed(controller()->value().length()));
            }
            restartBlink();
        } else {
            session_->finishComposing();
            connection_.reset();
            blink_.cancel();
            if (view().props().onEditingComplete) view().props().onEditingComplete();
        }
        setState();
    }

    void restartBlink() {
        blink_.cancel();
        cursorOn_ = true;
        if (!view().props().cursorBlinks || !focusNode_->hasFocus()) return;
        blink_ = startPeriodicTimer(kCursorBlinkHalfPeriod, [this](Timer&) {
            cursorOn_ = !cursorOn_;
            setState();
        });
    }

    void tapDown(const TapDownDetails& details) {
        if (!laidOut()) return;
        const Duration now = Scheduler::instance().monotonicNow();
        const Offset delta = details.localPosition - lastTapPosition_;
        const bool repeat = now - lastTapTime_ <= kDoubleTapTimeout &&
                            std::hypot(delta.dx, delta.dy) <= kDoubleTapTouchSlop;
        tapCount_ = repeat ? tapCount_ % 3 + 1 : 1;
        lastTapTime_ = now;
        lastTapPosition_ = details.localPosition;
        focusNode_->requestFocus();
        const int offset = box()->positionForPoint(details.localPosition);
        if (tapCount_ == 2) {
            session_->selectWordAt(offset, SelectionChangedCause::doubleTap);
        } else if (tapCount_ == 3) {
            session_->selectLineAt(offset, SelectionChangedCause::tap);
        } else if (details.modifiers.shift() && controller()->value().selection.isValid()) {
            session_->setSelection(controller()->value().selection.extendedTo(offset), SelectionChangedCause::tap);
        } else {
            session_->setSelection(TextSelection::collapsed(offset), SelectionChangedCause::tap);
        }
    }

    void dragTo(Offset local, bool start) {
        if (!laidOut()) return;
        const int offset = box()->positionForPoint(local);
        if (start) {
            dragBase_ = offset;
        }
        session_->setSelection({dragBase_, offset, TextAffinity::downstream, true}, SelectionChangedCause::drag);
    }

    mutable std::shared_ptr<TextEditingController> ownController_;
    std::shared_ptr<FocusNode> focusNode_;
    std::unique_ptr<TextEditingSession> session_;
    Remover removeControllerListener_;
    std::unique_ptr<TextInput::Connection> connection_;
    EditableBoxSlot slot_ = std::make_shared<std::weak_ptr<RenderEditable>>();
    Timer blink_;
    bool cursorOn_ = true;
    int tapCount_ = 0;
    Duration lastTapTime_{-1'000'000'000};
    Offset lastTapPosition_;
    int dragBase_ = 0;
    Offset dragDown_;
    int revealOffset_ = 0;
    bool revealScheduled_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

EditableText::EditableText(Props props) : StatefulView(props.key), props_(std::move(props)) {}

std::unique_ptr<StateBase> EditableText::createState() const { return std::make_unique<EditableTextStateImpl>(); }

UI_INSTANTIATE_MAKE(EditableText);

}  // namespace ui
