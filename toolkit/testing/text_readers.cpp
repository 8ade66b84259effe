// How the finders read text out of the text views, and paragraphs out of the text render objects.
#include <vector>

#include "toolkit/rendering/paragraph_box.h"
#include "toolkit/testing/finders.h"
#include "toolkit/views/text.h"

namespace ui {

void registerBuiltInTextReaders() {
    static const bool registered = [] {
        // Text is matched, and RichText only where no Text built it (so one text is found once).
        registerTextOf([](const Element& e) -> std::optional<std::string> {
            if (const auto* text = dynamic_cast<const Text*>(&e.view())) return text->plainText();
            if (const auto* rich = dynamic_cast<const RichText*>(&e.view())) {
                // A Text builds its RichText a level or two below (under a semantics label).
                int depth = 0;
                for (const Element* a = e.parent(); a && depth < 3; a = a->parent(), ++depth) {
                    if (dynamic_cast<const Text*>(&a->view())) return std::nullopt;
                }
                return rich->plainText();
            }
            return std::nullopt;
        });
        return true;
    }();
    (void)registered;
}

namespace {
void collectParagraphs(RenderObject& object, std::vector<const Paragraph*>& out) {
    if (auto* box = dynamic_cast<RenderParagraph*>(&object)) {
        if (const Paragraph* p = box->paragraph()) out.push_back(p);
    }
    object.visitChildren([&](RenderObject& child) { collectParagraphs(child, out); });
}
}  // namespace

std::vector<const Paragraph*> paragraphsBelow(RenderObject& object) {
    std::vector<const Paragraph*> out;
    collectParagraphs(object, out);
    return out;
}

}  // namespace ui
