// Focus traversal: the order in which Tab visits the nodes of a scope, and the nearest node in a
// direction for the arrow keys.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "toolkit/views/directionality.h"
#include "toolkit/views/element.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/focus_scope.h"

namespace ui {

namespace {

// A node Tab can land on: it can take focus, does not skip traversal, and no ancestor up to the scope
// hides its descendants from traversal.
bool isTraversable(const FocusNode& node, const FocusScopeNode& scope) {
    if (!node.canRequestFocus() || node.skipTraversal()) return false;
    for (const FocusNode* a = node.parent(); a && a != &scope; a = a->parent()) {
        if (!a->descendantsAreTraversable()) return false;
    }
    return scope.descendantsAreTraversable() || &node == &scope;
}

// The group a node belongs to: its nearest traversal-group ancestor below the scope, else the scope.
const FocusNode* groupOf(const FocusNode& node, const FocusScopeNode& scope) {
    for (const FocusNode* a = node.parent(); a && a != &scope; a = a->parent()) {
        if (a->traversalGroup()) return a;
    }
    return &scope;
}

TextDirection directionOf(const FocusNode& node) {
    if (BuildContext* c = node.context()) {
        if (const auto* d = c->getInheritedViewOfExactType<Directionality>()) return d->textDirection();
    }
    return TextDirection::ltr;
}

// The path of child indices from the root element: comparing two paths gives the tree order.
std::vector<int> treePath(const FocusNode& node) {
    std::vector<int> path;
    BuildContext* context = node.context();
    if (!context) return path;
    for (Element* e = &context->element(); e && e->parent(); e = e->parent()) {
        int index = 0;
        int found = 0;
        e->parent()->visitChildren([&](Element& child) {
            if (&child == e) found = index;
            ++index;
        });
        path.push_back(found);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

struct Member {
    const FocusNode* node;         // the candidate, or the group node for a nested group
    std::vector<FocusNode*> flat;  // what it expands to
    Rect rect;
};

// Rows top to bottom; within a row (items overlapping the top-most one's vertical band) by reading
// direction.
void sortReadingOrder(std::vector<Member>& members, TextDirection direction) {
    std::vector<Member> remaining = std::move(members);
    members.clear();
    while (!remaining.empty()) {
        auto top =
            std::min_element(remaining.begin(), remaining.end(), [&](const Member& a, const Member& b) {
                if (a.rect.top != b.rect.top) return a.rect.top < b.rect.top;
                return direction == TextDirection::ltr ? a.rect.left < b.rect.left
                                                       : a.rect.right > b.rect.right;
            });
        const double bandTop = top->rect.top;
        const double bandBottom = std::max(top->rect.bottom, bandTop + 1e-9);
        std::vector<Member> band;
        std::vector<Member> rest;
        for (Member& m : remaining) {
            const bool overlaps =
                m.rect.top < bandBottom && std::max(m.rect.bottom, m.rect.top + 1e-9) > bandTop;
            (overlaps ? band : rest).push_back(std::move(m));
        }
        std::stable_sort(band.begin(), band.end(), [&](const Member& a, const Member& b) {
            return direction == TextDirection::ltr ? a.rect.left < b.rect.left : a.rect.right > b.rect.right;
        });
        for (Member& m : band) members.push_back(std::move(m));
        remaining = std::move(rest);
    }
}

std::optional<double> orderOf(const FocusNode& node) {
    BuildContext* c = node.context();
    if (!c) return std::nullopt;
    if (const auto* order = c->getInheritedViewOfExactType<FocusTraversalOrder>())
        return order->props().order;
    return std::nullopt;
}

void sortMembers(std::vector<Member>& members, TraversalOrder order, TextDirection direction) {
    switch (order) {
        case TraversalOrder::readingOrder:
            sortReadingOrder(members, direction);
            break;
        case TraversalOrder::treeOrder: {
            std::vector<std::pair<std::vector<int>, Member>> keyed;
            for (Member& m : members) keyed.emplace_back(treePath(*m.node), std::move(m));
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            members.clear();
            for (auto& k : keyed) members.push_back(std::move(k.second));
            break;
        }
        case TraversalOrder::ordered: {
            std::vector<Member> ordered;
            std::vector<Member> unordered;
            for (Member& m : members) (orderOf(*m.node) ? ordered : unordered).push_back(std::move(m));
            sortReadingOrder(ordered, direction);  // ties keep reading order
            std::stable_sort(ordered.begin(), ordered.end(), [](const Member& a, const Member& b) {
                return *orderOf(*a.node) < *orderOf(*b.node);
            });
            sortReadingOrder(unordered, direction);
            members = std::move(ordered);
            for (Member& m : unordered) members.push_back(std::move(m));
            break;
        }
    }
}

}  // namespace

std::vector<FocusNode*> traversalOrderOf(FocusScopeNode& scope) {
    // Candidates, grouped by their nearest traversal group; groups nest.
    std::map<const FocusNode*, std::vector<Member>> byGroup;
    std::vector<const FocusNode*> groups;
    for (FocusNode* node : scope.descendants()) {
        if (node->traversalGroup()) groups.push_back(node);
        if (node->isScope() || !isTraversable(*node, scope)) continue;
        byGroup[groupOf(*node, scope)].push_back(Member{node, {node}, node->rect()});
    }
    // Innermost groups first: each sorts its members and becomes one member of its parent group.
    std::reverse(groups.begin(), groups.end());
    for (const FocusNode* group : groups) {
        auto it = byGroup.find(group);
        if (it == byGroup.end()) continue;
        std::vector<Member> members = std::move(it->second);
        byGroup.erase(it);
        sortMembers(members, *group->traversalGroup(), directionOf(*group));
        Member merged{group, {}, group->rect()};
        for (Member& m : members) merged.flat.insert(merged.flat.end(), m.flat.begin(), m.flat.end());
        if (!merged.flat.empty()) byGroup[groupOf(*group, scope)].push_back(std::move(merged));
    }
    std::vector<Member> top = std::move(byGroup[&scope]);
    // The scope's own context may lie above the direction its content is laid out in: ask a member.
    const TextDirection direction = top.empty() ? directionOf(scope) : directionOf(*top.front().node);
    sortMembers(top, scope.traversalGroup().value_or(TraversalOrder::readingOrder), direction);
    std::vector<FocusNode*> out;
    for (Member& m : top) out.insert(out.end(), m.flat.begin(), m.flat.end());
    return out;
}

bool focusTraverse(FocusNode& from, bool forward) {
    FocusScopeNode* scope = from.nearestScope();
    if (!scope) return false;
    // Focus on a scope itself moves into it.
    const bool onScope = from.isScope();
    std::vector<FocusNode*> order = traversalOrderOf(*scope);
    if (FocusManager* m = from.manager())
        std::erase_if(order, [&](FocusNode* n) { return !m->allowsFocus(*n); });
    if (order.empty()) return false;
    auto it = std::find(order.begin(), order.end(), &from);
    FocusNode* target = nullptr;
    if (onScope || it == order.end()) {
        target = forward ? order.front() : order.back();
    } else if (forward && it + 1 != order.end()) {
        target = *(it + 1);
    } else if (!forward && it != order.begin()) {
        target = *(it - 1);
    } else {
        switch (scope->traversalEdgeBehavior()) {
            case TraversalEdgeBehavior::closedLoop:
                target = forward ? order.front() : order.back();
                break;
            case TraversalEdgeBehavior::stop:
                return false;
            case TraversalEdgeBehavior::parentScope: {
                FocusScopeNode* parent = scope->enclosingScope();
                if (!parent) {
                    target = forward ? order.front() : order.back();
                    break;
                }
                std::vector<FocusNode*> outer = traversalOrderOf(*parent);
                // The scope sits where its first (or last) member would.
                auto pos = std::find(outer.begin(), outer.end(), forward ? order.back() : order.front());
                if (pos == outer.end()) return false;
                if (forward) {
                    auto next = std::find_if(pos, outer.end(),
                                             [&](FocusNode* n) { return !n->isDescendantOf(*scope); });
                    target = next != outer.end() ? *next : outer.front();
                } else {
                    auto rpos = std::make_reverse_iterator(pos + 1);
                    auto prev = std::find_if(rpos, outer.rend(),
                                             [&](FocusNode* n) { return !n->isDescendantOf(*scope); });
                    target = prev != outer.rend() ? *prev : outer.back();
                }
                break;
            }
        }
    }
    if (!target || target == &from) return false;
    target->requestFocus();
    return true;
}

bool focusTraverseInDirection(FocusNode& from, TraversalDirection direction) {
    FocusScopeNode* scope = from.nearestScope();
    if (!scope) return false;
    std::vector<FocusNode*> order = traversalOrderOf(*scope);
    if (order.empty()) return false;
    if (from.isScope() || std::find(order.begin(), order.end(), &from) == order.end()) {
        FocusNode* first = direction == TraversalDirection::down || direction == TraversalDirection::right
                               ? order.front()
                               : order.back();
        first->requestFocus();
        return true;
    }
    const Rect here = from.rect();
    const bool vertical = direction == TraversalDirection::up || direction == TraversalDirection::down;
    FocusNode* best = nullptr;
    double bestBand = 0;
    double bestDistance = 0;
    for (FocusNode* node : order) {
        if (node == &from) continue;
        const Rect r = node->rect();
        double gap = 0;  // distance along the direction; negative: not that way
        switch (direction) {
            case TraversalDirection::up:
                gap = here.top - r.bottom;
                break;
            case TraversalDirection::down:
                gap = r.top - here.bottom;
                break;
            case TraversalDirection::left:
                gap = here.left - r.right;
                break;
            case TraversalDirection::right:
                gap = r.left - here.right;
                break;
        }
        if (gap < -1e-6) continue;
        // Nodes in the same band (overlapping across the direction) come first, then the nearest.
        const bool inBand = vertical ? (r.left < here.right && r.right > here.left)
                                     : (r.top < here.bottom && r.bottom > here.top);
        const double band = inBand ? 0.0 : 1.0;
        const Offset d = r.center() - here.center();
        const double distance = inBand ? gap : d.distance();
        if (!best || band < bestBand || (band == bestBand && distance < bestDistance)) {
            best = node;
            bestBand = band;
            bestDistance = distance;
        }
    }
    if (!best) return false;
    best->requestFocus();
    return true;
}

}  // namespace ui
