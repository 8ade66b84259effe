#pragma once
// Selection of static text: paragraphs under a selection area register with its registrar while they
// are attached, so that one drag can select across all of them.

namespace ui {

class RenderParagraph;

class SelectionRegistrar {
public:
    virtual ~SelectionRegistrar() = default;
    virtual void addSelectable(RenderParagraph& paragraph) = 0;
    // Called before the paragraph is detached or destroyed.
    virtual void removeSelectable(RenderParagraph& paragraph) = 0;
};

}  // namespace ui
