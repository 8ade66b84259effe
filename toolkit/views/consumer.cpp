#include "toolkit/views/consumer.h"

namespace ui {

ProviderContainer& ViewRef::container() {
    return ProviderScope::containerOf(element_);
}

void ViewRef::requireBuilding(const char* what) const {
    if (!building_) {
        throw std::logic_error(std::string("ref.") + what +
                               " is only allowed while building; use read or listenManual elsewhere");
    }
}

void ViewRef::changed() {
    element_.markNeedsBuild();
}

void ViewRef::beginBuild() {
    previous_ = std::move(current_);
    current_.clear();
    building_ = true;
}

void ViewRef::endBuild() {
    building_ = false;
    // Subscriptions of the previous build that were not renewed stop here.
    previous_.clear();
}

void ViewRef::closeAll() {
    building_ = false;
    current_.clear();
    previous_.clear();
    for (auto& s : manual_) s->close();
    manual_.clear();
}

ConsumerElement::~ConsumerElement() {
    ref_.closeAll();
}

void ConsumerElement::unmount() {
    // Close before the state is disposed, so no change reaches a disposed state.
    ref_.closeAll();
    StatefulElement::unmount();
}

ViewPtr ConsumerElement::build() {
    ref_.beginBuild();
    struct End {
        ViewRef& ref;
        ~End() { ref.endBuild(); }
    } end{ref_};
    return StatefulElement::build();
}

namespace {
class ConsumerViewState final : public ConsumerState<ConsumerView> {
public:
    ViewPtr build(BuildContext& context) override { return view().build(context, ref()); }
};
}  // namespace

std::unique_ptr<StateBase> ConsumerView::createState() const {
    return std::make_unique<ConsumerViewState>();
}

std::unique_ptr<Element> ConsumerStatefulView::createElement() const {
    return std::make_unique<ConsumerElement>();
}

}  // namespace ui
