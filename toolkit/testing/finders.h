#pragma once
// Finders: what a test looks for in the view tree. A finder is evaluated against a ViewTester's current
// tree and yields its matches in tree order (depth first, parents before children):
//
//   tester.find(ui::byKey("example-card")).size()
//   tester.find(ui::byType<ui::Padding>()).count()
//   tester.find(ui::bySemanticsIdentifier("public-manual-gate")).globalRect()
//   tester.find(ui::byText("Save").first())
//
// Element finders match elements; the semantics finder matches semantics nodes (and, through their
// render objects, their geometry).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "toolkit/views/element.h"
#include "toolkit/views/key.h"

namespace ui {

class SemanticsNode;

class Finder {
public:
    using ElementPredicate = std::function<bool(Element& element)>;
    using SemanticsPredicate = std::function<bool(const SemanticsNode& node)>;

    static Finder matchingElements(std::string description, ElementPredicate predicate);
    static Finder matchingSemantics(std::string description, SemanticsPredicate predicate);

    const std::string& description() const { return description_; }
    bool isSemantics() const { return semanticsPredicate_ != nullptr; }
    const ElementPredicate& elementPredicate() const { return elementPredicate_; }
    const SemanticsPredicate& semanticsPredicate() const { return semanticsPredicate_; }

    // Narrowing: only the first, the last or the i-th match.
    Finder first() const { return at(0); }
    Finder last() const { return at(-1); }
    // Negative indices count from the end.
    Finder at(int index) const;
    // Only matches that lie inside a match of `ancestor` (element finders).
    Finder descendantOf(const Finder& ancestor) const;
    // Only matches that have a match of `descendant` inside them (element finders).
    Finder ancestorOf(const Finder& descendant) const;
    // Only matches that are painted: not in an offstage subtree, not in a route or overlay entry hidden
    // by an opaque one above it, not in a follower whose target is gone (element finders).
    Finder onstage() const;

    // Picks the matches out of everything the predicate accepted.
    std::optional<int> index() const { return index_; }
    const std::shared_ptr<const Finder>& within() const { return within_; }
    const std::shared_ptr<const Finder>& containing() const { return containing_; }

private:
    std::string description_;
    ElementPredicate elementPredicate_;
    SemanticsPredicate semanticsPredicate_;
    std::optional<int> index_;
    std::shared_ptr<const Finder> within_;
    std::shared_ptr<const Finder> containing_;
};

// Elements whose view has this key.
Finder byKey(const Key& key);
// Elements whose view has ValueKey<std::string>(key), the stable test id of interactive elements.
Finder byKey(const std::string& key);
Finder byKey(const char* key);
// Semantics nodes with this identifier.
Finder bySemanticsIdentifier(const std::string& identifier);
// Elements showing exactly this text: text views (and any view registered with registerTextOf)
// whose plain text is `text`. With `substring`, views whose text contains it.
Finder byText(const std::string& text, bool substring = false);
// Elements whose view is exactly of type V.
template <class V>
Finder byType() {
    return Finder::matchingElements("byType<" + demangledTypeName(typeid(V)) + ">",
                                    [](Element& e) { return typeid(e.view()) == typeid(V); });
}
class Route;
// Elements inside the page of `route` (its modal scope), and inside the page of whichever route is
// the current one of its navigator.
Finder inRoute(const Route& route);
Finder inCurrentRoute();
// The overlay children that OverlayPortals matched by `portal` show now (their root elements).
Finder overlayChildOf(const Finder& portal);

// Elements whose view satisfies `predicate`.
Finder byView(std::string description, std::function<bool(const View& view)> predicate);

// Tells byText how to read the text a view shows (text views register themselves; a test can add its
// own). The function returns nullopt for views it does not know.
using TextOfView = std::function<std::optional<std::string>(const Element& element)>;
void registerTextOf(TextOfView textOf);
// The text an element's view shows, if a registered reader knows it.
std::optional<std::string> textOf(const Element& element);

}  // namespace ui
