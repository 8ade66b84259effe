#include "toolkit/rendering/gesture_arena.h"

#include <algorithm>

#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"

namespace ui {

void GestureArenaEntry::resolve(GestureDisposition disposition) const {
    auto arena = arena_.lock();
    auto member = member_.lock();
    if (arena && member) arena->resolve(pointer_, member, disposition);
}

std::vector<std::shared_ptr<GestureArenaMember>> GestureArenaManager::live(const Arena& arena) {
    std::vector<std::shared_ptr<GestureArenaMember>> out;
    for (const auto& weak : arena.members) {
        if (auto m = weak.lock()) out.push_back(std::move(m));
    }
    return out;
}

GestureArenaEntry GestureArenaManager::add(int pointer, const std::shared_ptr<GestureArenaMember>& member) {
    Arena& arena = arenas_[pointer];
    arena.members.push_back(member);
    return GestureArenaEntry(weak_from_this(), pointer, member);
}

std::size_t GestureArenaManager::memberCount(int pointer) const {
    auto it = arenas_.find(pointer);
    return it == arenas_.end() ? 0 : live(it->second).size();
}

void GestureArenaManager::close(int pointer) {
    auto it = arenas_.find(pointer);
    if (it == arenas_.end()) return;
    it->second.isOpen = false;
    tryToResolve(pointer);
}

void GestureArenaManager::sweep(int pointer) {
    auto it = arenas_.find(pointer);
    if (it == arenas_.end()) return;
    if (it->second.isHeld) {
        it->second.hasPendingSweep = true;
        return;
    }
    const auto members = live(it->second);
    arenas_.erase(it);
    if (members.empty()) return;
    // The first to join wins (the innermost target, since the hit path is dispatched innermost first).
    runGuarded("while a gesture won its arena", [&] { members.front()->acceptGesture(pointer); });
    for (std::size_t i = 1; i < members.size(); ++i) {
        runGuarded("while a gesture lost its arena", [&] { members[i]->rejectGesture(pointer); });
    }
}

void GestureArenaManager::hold(int pointer) {
    auto it = arenas_.find(pointer);
    if (it != arenas_.end()) it->second.isHeld = true;
}

void GestureArenaManager::release(int pointer) {
    auto it = arenas_.find(pointer);
    if (it == arenas_.end()) return;
    it->second.isHeld = false;
    if (it->second.hasPendingSweep) sweep(pointer);
}

void GestureArenaManager::resolve(int pointer, const std::shared_ptr<GestureArenaMember>& member,
                                  GestureDisposition disposition) {
    auto it = arenas_.find(pointer);
    if (it == arenas_.end()) return;  // already decided
    Arena& arena = it->second;
    auto& members = arena.members;
    auto found = std::find_if(members.begin(), members.end(),
                              [&](const std::weak_ptr<GestureArenaMember>& w) { return w.lock() == member; });
    if (found == members.end()) return;  // not (or no longer) a member
    if (disposition == GestureDisposition::rejected) {
        members.erase(found);
        const bool open = arena.isOpen;
        runGuarded("while a gesture gave up its arena", [&] { member->rejectGesture(pointer); });
        if (!open) tryToResolve(pointer);
        return;
    }
    if (arena.isOpen) {
        if (!arena.eagerWinner.lock()) arena.eagerWinner = member;
        return;
    }
    resolveInFavorOf(pointer, member);
}

void GestureArenaManager::tryToResolve(int pointer) {
    auto it = arenas_.find(pointer);
    if (it == arenas_.end()) return;
    const auto members = live(it->second);
    if (members.empty()) {
        arenas_.erase(it);
        return;
    }
    if (members.size() == 1) {
        std::weak_ptr<GestureArenaManager> self = weak_from_this();
        scheduleMicrotask([self, pointer] {
            if (auto arena = self.lock()) arena->resolveByDefault(pointer);
        });
        return;
    }
    if (auto eager = it->second.eagerWinner.lock()) {
        if (std::find(members.begin(), members.end(), eager) != members.end())
            resolveInFavorOf(pointer, eager);
    }
}

void GestureArenaManager::resolveByDefault(int pointer) {
    auto it = arenas_.find(pointer);
    if (it == arenas_.end()) return;  // decided meanwhile
    const auto members = live(it->second);
    if (members.size() != 1) {
        if (members.empty()) arenas_.erase(it);
        return;
    }
    arenas_.erase(it);
    runGuarded("while a gesture won its arena", [&] { members.front()->acceptGesture(pointer); });
}

void GestureArenaManager::resolveInFavorOf(int pointer, const std::shared_ptr<GestureArenaMember>& winner) {
    auto it = arenas_.find(pointer);
    if (it == arenas_.end()) return;
    const auto members = live(it->second);
    arenas_.erase(it);
    for (const auto& m : members) {
        if (m == winner) continue;
        runGuarded("while a gesture lost its arena", [&] { m->rejectGesture(pointer); });
    }
    runGuarded("while a gesture won its arena", [&] { winner->acceptGesture(pointer); });
}

}  // namespace ui
