#pragma once
// The slot the mouse tracker reads: a render object that implements MouseTrackerAnnotation (a mouse
// region, a text field, a custom layout object) is found in the hit-test path of the pointer's position
// and told when the pointer enters and leaves it, and asked for a cursor. Annotations are not opaque:
// every annotation on the path receives enter and exit, and the cursor comes from the innermost one
// that does not defer.

#include <string>

namespace ui {

class PointerEvent;  // defined with the pointer input layer

enum class MouseCursorKind {
    defer,         // use the cursor of the next annotation outwards
    uncontrolled,  // leave the platform's cursor alone
    basic,
    click,
    text,
    forbidden,
    grab,
    grabbing,
    move,
    wait,
    progress,
    precise,
    help,
    verticalText,
    contextMenu,
    cell,
    alias,
    copy,
    noDrop,
    allScroll,
    resizeLeftRight,
    resizeUpDown,
    resizeColumn,
    resizeRow,
    resizeUpLeftDownRight,
    resizeUpRightDownLeft,
    none,  // hidden
};

struct MouseCursor {
    MouseCursorKind kind = MouseCursorKind::defer;
    static constexpr MouseCursor defer() { return {MouseCursorKind::defer}; }
    static constexpr MouseCursor uncontrolled() { return {MouseCursorKind::uncontrolled}; }
    static constexpr MouseCursor basic() { return {MouseCursorKind::basic}; }
    static constexpr MouseCursor click() { return {MouseCursorKind::click}; }
    static constexpr MouseCursor text() { return {MouseCursorKind::text}; }
    static constexpr MouseCursor grab() { return {MouseCursorKind::grab}; }
    static constexpr MouseCursor grabbing() { return {MouseCursorKind::grabbing}; }
    static constexpr MouseCursor forbidden() { return {MouseCursorKind::forbidden}; }
    static constexpr MouseCursor move() { return {MouseCursorKind::move}; }
    static constexpr MouseCursor wait() { return {MouseCursorKind::wait}; }
    static constexpr MouseCursor progress() { return {MouseCursorKind::progress}; }
    static constexpr MouseCursor precise() { return {MouseCursorKind::precise}; }
    static constexpr MouseCursor help() { return {MouseCursorKind::help}; }
    static constexpr MouseCursor verticalText() { return {MouseCursorKind::verticalText}; }
    static constexpr MouseCursor contextMenu() { return {MouseCursorKind::contextMenu}; }
    static constexpr MouseCursor cell() { return {MouseCursorKind::cell}; }
    static constexpr MouseCursor alias() { return {MouseCursorKind::alias}; }
    static constexpr MouseCursor copy() { return {MouseCursorKind::copy}; }
    static constexpr MouseCursor noDrop() { return {MouseCursorKind::noDrop}; }
    static constexpr MouseCursor allScroll() { return {MouseCursorKind::allScroll}; }
    static constexpr MouseCursor resizeLeftRight() { return {MouseCursorKind::resizeLeftRight}; }
    static constexpr MouseCursor resizeUpDown() { return {MouseCursorKind::resizeUpDown}; }
    static constexpr MouseCursor resizeColumn() { return {MouseCursorKind::resizeColumn}; }
    static constexpr MouseCursor resizeRow() { return {MouseCursorKind::resizeRow}; }
    static constexpr MouseCursor resizeUpLeftDownRight() { return {MouseCursorKind::resizeUpLeftDownRight}; }
    static constexpr MouseCursor resizeUpRightDownLeft() { return {MouseCursorKind::resizeUpRightDownLeft}; }
    static constexpr MouseCursor none() { return {MouseCursorKind::none}; }
    bool operator==(const MouseCursor&) const = default;
};

class MouseTrackerAnnotation {
public:
    virtual ~MouseTrackerAnnotation() = default;
    virtual MouseCursor cursor() const { return MouseCursor::defer(); }
    // False while the annotation should be ignored (a region being disposed, a disabled control).
    virtual bool validForMouseTracker() const { return true; }
    virtual void onEnter(const PointerEvent& /*event*/) {}
    virtual void onExit(const PointerEvent& /*event*/) {}
};

}  // namespace ui
