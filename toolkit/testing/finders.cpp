#include "toolkit/testing/finders.h"

#include "toolkit/rendering/render_object.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/views/overlay.h"
#include "toolkit/views/routes.h"

namespace ui {

Finder Finder::matchingElements(std::string description, ElementPredicate predicate) {
    Finder f;
    f.description_ = std::move(description);
    f.elementPredicate_ = std::move(predicate);
    return f;
}

Finder Finder::matchingSemantics(std::string description, SemanticsPredicate predicate) {
    Finder f;
    f.description_ = std::move(description);
    f.semanticsPredicate_ = std::move(predicate);
    return f;
}

Finder Finder::at(int index) const {
    Finder f = *this;
    f.index_ = index;
    f.description_ = description_ + (index == 0    ? ".first"
                                     : index == -1 ? ".last"
                                                   : ".at(" + std::to_string(index) + ")");
    return f;
}

Finder Finder::descendantOf(const Finder& ancestor) const {
    Finder f = *this;
    f.within_ = std::make_shared<const Finder>(ancestor);
    f.description_ = description_ + " inside " + ancestor.description();
    return f;
}

Finder Finder::ancestorOf(const Finder& descendant) const {
    Finder f = *this;
    f.containing_ = std::make_shared<const Finder>(descendant);
    f.description_ = description_ + " containing " + descendant.description();
    return f;
}

namespace {
// Whether every render ancestor paints the way down to the element's render object.
bool isPainted(Element& element) {
    RenderObject* object = element.findRenderObject();
    if (!object || !object->attached()) return false;
    for (RenderObject* child = object; RenderObject* parent = child->parent(); child = parent) {
        if (!parent->paintsChild(*child)) return false;
    }
    return true;
}
}  // namespace

Finder Finder::onstage() const {
    Finder f = *this;
    if (f.elementPredicate_) {
        ElementPredicate inner = f.elementPredicate_;
        f.elementPredicate_ = [inner](Element& e) { return inner(e) && isPainted(e); };
    }
    f.description_ = description_ + ".onstage";
    return f;
}

Finder inRoute(const Route& route) {
    const std::weak_ptr<const Route> weak = route.weak_from_this();
    return Finder::matchingElements("inRoute", [weak](Element& e) {
        auto r = weak.lock();
        return r && ModalRoute::find(e) == r.get();
    });
}

Finder inCurrentRoute() {
    return Finder::matchingElements("inCurrentRoute", [](Element& e) {
        ModalRoute* route = ModalRoute::find(e);
        return route && route->isCurrent();
    });
}

Finder overlayChildOf(const Finder& portal) {
    // The portal's second child is its overlay child (the first is the child shown in place).
    return Finder::matchingElements("overlayChild", [](Element& e) {
               Element* parent = e.parent();
               if (!parent || typeid(parent->view()) != typeid(OverlayPortal)) return false;
               int index = 0, found = -1;
               parent->visitChildren([&](Element& child) {
                   if (&child == &e) found = index;
                   ++index;
               });
               const auto& props = static_cast<const OverlayPortal&>(parent->view()).props();
               return found == (props.child ? 1 : 0);
           })
        .descendantOf(portal);
}

Finder byKey(const Key& key) {
    return Finder::matchingElements("byKey(" + key.describe() + ")",
                                    [key](Element& e) { return !key.isNull() && e.view().key() == key; });
}

Finder byKey(const std::string& key) {
    return byKey(ValueKey<std::string>(key));
}

Finder byKey(const char* key) {
    return byKey(std::string(key));
}

Finder bySemanticsIdentifier(const std::string& identifier) {
    return Finder::matchingSemantics(
        "bySemanticsIdentifier('" + identifier + "')",
        [identifier](const SemanticsNode& node) { return node.data().identifier == identifier; });
}

Finder byText(const std::string& text, bool substring) {
    return Finder::matchingElements(std::string(substring ? "byTextContaining('" : "byText('") + text + "')",
                                    [text, substring](Element& e) {
                                        std::optional<std::string> shown = textOf(e);
                                        if (!shown) return false;
                                        return substring ? shown->find(text) != std::string::npos
                                                         : *shown == text;
                                    });
}

Finder byView(std::string description, std::function<bool(const View& view)> predicate) {
    return Finder::matchingElements(std::move(description), [predicate = std::move(predicate)](Element& e) {
        return predicate(e.view());
    });
}

namespace {
std::vector<TextOfView>& textReaders() {
    static std::vector<TextOfView> readers;
    return readers;
}
}  // namespace

void registerTextOf(TextOfView textOf) {
    textReaders().push_back(std::move(textOf));
}

void registerBuiltInTextReaders();

std::optional<std::string> textOf(const Element& element) {
    registerBuiltInTextReaders();
    for (const auto& reader : textReaders()) {
        if (auto text = reader(element)) return text;
    }
    return std::nullopt;
}

}  // namespace ui
