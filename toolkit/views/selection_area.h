#pragma once
// Selecting static text. A SelectionArea makes every text view below it selectable as one document:
// a drag selects from one paragraph to another, a double tap selects a word, a triple tap a
// paragraph, Ctrl+A selects everything and Ctrl+C copies the selection as plain text (paragraphs
// joined by line breaks). A tap elsewhere in the area clears it.
//
// Text views find the area's registrar (SelectionRegistrarScope) when their paragraph is made; a
// SelectionContainer with `enabled = false` hides it from a subtree (icons, button labels).
//
//   ui::make<ui::SelectionArea>({.child = ui::make<ui::Column>({.children = {title, body}})})

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/view.h"

namespace ui {

class SelectionRegistrar;

// The registrar text views below join (read without a dependency: a paragraph keeps the registrar
// it was made with until it is updated).
class SelectionRegistrarScope final : public InheritedView {
public:
    struct Props {
        std::shared_ptr<SelectionRegistrar> registrar = nullptr;
        ViewPtr child = nullptr;
        Key key = {};
    };
    explicit SelectionRegistrarScope(Props props)
        : InheritedView(props.key, props.child), registrar_(std::move(props.registrar)) {}
    const std::shared_ptr<SelectionRegistrar>& registrar() const { return registrar_; }
    bool updateShouldNotify(const InheritedView& oldView) const override;
    // The nearest registrar, or null (outside any area, or in a disabled container).
    static std::shared_ptr<SelectionRegistrar> maybeOf(BuildContext& context);

private:
    std::shared_ptr<SelectionRegistrar> registrar_;
};

// Builds the copied text of a container's paragraphs from their selected texts, in reading order (only
// paragraphs that hold part of the selection, empty parts included); nullopt: nothing to copy.
using SelectedContentBuilder = std::function<std::optional<std::string>(const std::vector<std::string>& selected)>;

struct SelectionContainerProps {
    // Off: the text below cannot be selected.
    bool enabled = true;
    // When given, the paragraphs below make one part of the area's copied text, built by this function
    // (instead of one line per paragraph). The area puts a line break between parts unless a part
    // already ends with one.
    SelectedContentBuilder selectedContent = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

// Inside an area: an enabled container changes nothing (or joins its texts its own way), a disabled
// one takes its subtree out.
class SelectionContainer final : public StatelessView {
public:
    using Props = SelectionContainerProps;
    explicit SelectionContainer(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

struct SelectionAreaProps {
    ViewPtr child = nullptr;
    Color selectionColor = Color(0x663390FF);
    // Keys (Ctrl+A, Ctrl+C) work while this node has focus; a press in the area requests it.
    std::shared_ptr<FocusNode> focusNode = nullptr;
    // Told the selected plain text after each change (empty when cleared).
    std::function<void(const std::string&)> onSelectionChanged = nullptr;
    Key key = {};
};

class SelectionArea final : public StatefulView {
public:
    using Props = SelectionAreaProps;
    explicit SelectionArea(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(SelectionArea);
UI_EXTERN_MAKE(SelectionContainer);
UI_EXTERN_MAKE(SelectionRegistrarScope);

class SelectionAreaState : public State<SelectionArea> {
public:
    // The selected text, paragraphs (or containers with their own rule) joined by line breaks.
    virtual std::string selectedContent() const = 0;
    virtual void selectAll() = 0;
    virtual void clearSelection() = 0;
    // Copies the selection to the clipboard; false when nothing is selected or the clipboard refused.
    virtual bool copySelection() = 0;
    // Selects from one window position to another (as a drag would).
    virtual void selectBetween(Offset from, Offset to) = 0;
};

}  // namespace ui
