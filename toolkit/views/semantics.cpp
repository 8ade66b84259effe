#include "toolkit/views/semantics.h"

#include "toolkit/rendering/proxy_box.h"

namespace ui {

SemanticsProperties Semantics::properties() const {
    const auto& p = props_;
    SemanticsProperties s;
    s.identifier = p.identifier;
    s.label = p.label;
    s.value = p.value;
    s.hint = p.hint;
    s.tooltip = p.tooltip;
    s.increasedValue = p.increasedValue;
    s.decreasedValue = p.decreasedValue;
    s.linkUrl = p.linkUrl;
    s.enabled = p.enabled;
    s.checked = p.checked;
    s.toggled = p.toggled;
    s.selected = p.selected;
    s.expanded = p.expanded;
    s.focused = p.focused;
    s.button = p.button;
    s.link = p.link;
    s.header = p.header;
    s.image = p.image;
    s.textField = p.textField;
    s.multiline = p.multiline;
    s.focusable = p.focusable;
    s.readOnly = p.readOnly;
    s.slider = p.slider;
    s.inMutuallyExclusiveGroup = p.inMutuallyExclusiveGroup;
    s.liveRegion = p.liveRegion;
    s.hidden = p.hidden;
    s.obscured = p.obscured;
    s.scopesRoute = p.scopesRoute;
    s.namesRoute = p.namesRoute;
    s.role = p.role;
    s.maxValueLength = p.maxValueLength;
    s.textDirection = p.textDirection;
    auto add = [&](SemanticsAction a, const std::function<void()>& f) {
        if (f) s.actions[a] = [f](const std::any&) { f(); };
    };
    add(SemanticsAction::tap, p.onTap);
    add(SemanticsAction::longPress, p.onLongPress);
    add(SemanticsAction::increase, p.onIncrease);
    add(SemanticsAction::decrease, p.onDecrease);
    add(SemanticsAction::focus, p.onFocus);
    add(SemanticsAction::dismiss, p.onDismiss);
    return s;
}

std::shared_ptr<RenderObject> Semantics::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderSemanticsAnnotations>(properties(), props_.container,
                                                        props_.explicitChildNodes, props_.excludeSemantics);
}

void Semantics::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderSemanticsAnnotations&>(ro);
    r.setProperties(properties());
    r.setContainer(props_.container);
    r.setExplicitChildNodes(props_.explicitChildNodes);
    r.setExcludeSemantics(props_.excludeSemantics);
}

std::shared_ptr<RenderObject> ExcludeSemantics::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderExcludeSemantics>(props_.excluding);
}

void ExcludeSemantics::updateRenderObject(BuildContext&, RenderObject& ro) const {
    static_cast<RenderExcludeSemantics&>(ro).setExcluding(props_.excluding);
}

std::shared_ptr<RenderObject> MergeSemantics::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderMergeSemantics>();
}

UI_INSTANTIATE_MAKE(Semantics);
UI_INSTANTIATE_MAKE(ExcludeSemantics);
UI_INSTANTIATE_MAKE(MergeSemantics);

}  // namespace ui
