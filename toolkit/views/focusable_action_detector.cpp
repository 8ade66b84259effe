#include "toolkit/views/focusable_action_detector.h"

#include "toolkit/views/mouse_region.h"

namespace ui {

namespace {

class FocusableActionDetectorState final : public State<FocusableActionDetector> {
public:
    void initState() override {
        const LivenessToken alive = liveness_.token();
        removeHighlightListener_ =
            FocusManager::instance().addHighlightModeListener([this, alive](FocusHighlightMode) {
                if (alive) report();
            });
    }

    void didUpdateView(const FocusableActionDetector& /*oldView*/) override {
        // Enabled may have changed: the highlights follow after this build.
        const LivenessToken alive = liveness_.token();
        scheduleMicrotask([this, alive] {
            if (alive) report();
        });
    }

    void dispose() override {
        liveness_.kill();
        if (removeHighlightListener_) removeHighlightListener_();
    }

    ViewPtr build(BuildContext& /*context*/) override {
        const FocusableActionDetectorProps& p = view().props();
        const LivenessToken alive = liveness_.token();
        ViewPtr focus = make<Focus>({.focusNode = p.focusNode,
                                     .autofocus = p.autofocus,
                                     .onFocusChange =
                                         [this, alive](bool focused) {
                                             if (!alive) return;
                                             focused_ = focused;
                                             if (const auto& callback = view().props().onFocusChange)
                                                 callback(focused);
                                             report();
                                         },
                                     .canRequestFocus = p.enabled,
                                     .descendantsAreFocusable = p.descendantsAreFocusable,
                                     .descendantsAreTraversable = p.descendantsAreTraversable,
                                     .includeSemantics = p.includeFocusSemantics,
                                     .child = p.child});
        ViewPtr hover = make<MouseRegion>({.onEnter =
                                               [this, alive](const PointerEnterEvent&) {
                                                   if (!alive) return;
                                                   hovering_ = true;
                                                   report();
                                               },
                                           .onExit =
                                               [this, alive](const PointerExitEvent&) {
                                                   if (!alive) return;
                                                   hovering_ = false;
                                                   report();
                                               },
                                           .cursor = p.mouseCursor,
                                           .child = focus});
        // The same structure whatever the settings, so that the focus node and hover state stay.
        ViewPtr keys = make<Shortcuts>(
            {.shortcuts = p.enabled ? p.shortcuts : std::vector<ShortcutBinding>{}, .child = hover});
        return make<Actions>({.actions = p.actions, .child = keys});
    }

private:
    void report() {
        const FocusableActionDetectorProps& p = view().props();
        const bool showFocus = p.enabled && focused_ &&
                               FocusManager::instance().highlightMode() == FocusHighlightMode::traditional;
        const bool showHover = p.enabled && hovering_;
        if (showFocus != shownFocus_) {
            shownFocus_ = showFocus;
            if (p.onShowFocusHighlight) p.onShowFocusHighlight(showFocus);
        }
        if (showHover != shownHover_) {
            shownHover_ = showHover;
            if (p.onShowHoverHighlight) p.onShowHoverHighlight(showHover);
        }
    }

    bool focused_ = false;
    bool hovering_ = false;
    bool shownFocus_ = false;
    bool shownHover_ = false;
    Remover removeHighlightListener_;
    Liveness liveness_;
};

}  // namespace

std::unique_ptr<StateBase> FocusableActionDetector::createState() const {
    return std::make_unique<FocusableActionDetectorState>();
}

UI_INSTANTIATE_MAKE(FocusableActionDetector);

}  // namespace ui
