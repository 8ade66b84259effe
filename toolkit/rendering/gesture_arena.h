#pragma once
// The gesture arena: when several gesture recognisers follow one pointer (a tap inside a list that also
// scrolls, a button that also long-presses), they compete in that pointer's arena and exactly one wins.
//
// - A recogniser joins the arena of a pointer at its down (add) and gets an entry to resolve with.
// - The host closes the arena once the down went everywhere: no one joins afterwards.
// - A member that is sure declares victory (accepted): the others are rejected at once, or, while the
//   arena is still open, as soon as it closes. A member that gives up (rejected) leaves; when one member
//   is left after the close, it wins in a microtask (unless it is rejected first).
// - At the pointer's up the host sweeps the arena: the first member still in it wins, the others lose
//   (a tap that nothing else claimed). A member may hold the arena to keep the sweep waiting (a double
//   tap waiting for the second tap) and release it later.
//
// Members are held weakly: a recogniser that goes away without resolving simply drops out.

#include <map>
#include <memory>
#include <vector>

namespace ui {

enum class GestureDisposition { accepted, rejected };

class GestureArenaMember {
public:
    virtual ~GestureArenaMember() = default;
    // Called when this member won the arena of `pointer`.
    virtual void acceptGesture(int pointer) = 0;
    // Called when this member lost (or gave up) the arena of `pointer`.
    virtual void rejectGesture(int pointer) = 0;
};

class GestureArenaManager;

// A member's handle on one arena.
class GestureArenaEntry {
public:
    GestureArenaEntry() = default;
    GestureArenaEntry(std::weak_ptr<GestureArenaManager> arena, int pointer,
                      std::weak_ptr<GestureArenaMember> member)
        : arena_(std::move(arena)), pointer_(pointer), member_(std::move(member)) {}
    // Declares victory or gives up. Resolving an arena that is already decided does nothing.
    void resolve(GestureDisposition disposition) const;
    int pointer() const { return pointer_; }

private:
    std::weak_ptr<GestureArenaManager> arena_;
    int pointer_ = 0;
    std::weak_ptr<GestureArenaMember> member_;
};

class GestureArenaManager : public std::enable_shared_from_this<GestureArenaManager> {
public:
    GestureArenaEntry add(int pointer, const std::shared_ptr<GestureArenaMember>& member);
    void close(int pointer);
    void sweep(int pointer);
    void hold(int pointer);
    void release(int pointer);
    void resolve(int pointer, const std::shared_ptr<GestureArenaMember>& member,
                 GestureDisposition disposition);

    // Whether `pointer` has an undecided arena.
    bool hasArena(int pointer) const { return arenas_.count(pointer) > 0; }
    std::size_t memberCount(int pointer) const;

private:
    struct Arena {
        std::vector<std::weak_ptr<GestureArenaMember>> members;
        bool isOpen = true;
        bool isHeld = false;
        bool hasPendingSweep = false;
        std::weak_ptr<GestureArenaMember> eagerWinner;
    };
    void tryToResolve(int pointer);
    void resolveByDefault(int pointer);
    void resolveInFavorOf(int pointer, const std::shared_ptr<GestureArenaMember>& winner);
    static std::vector<std::shared_ptr<GestureArenaMember>> live(const Arena& arena);

    std::map<int, Arena> arenas_;
};

}  // namespace ui
