#include "toolkit/views/builder.h"

namespace ui {

namespace {
class ListenableBuilderState final : public State<ListenableBuilder> {
public:
    void initState() override { subscribe(); }
    void didUpdateView(const ListenableBuilder& old) override {
        if (old.props().listenable != view().props().listenable) subscribe();
    }
    void dispose() override { unsubscribe(); }
    ViewPtr build(BuildContext& context) override {
        const auto& p = view().props();
        return p.builder ? p.builder(context, p.child) : p.child;
    }

private:
    void subscribe() {
        unsubscribe();
        if (const auto& l = view().props().listenable) remover_ = l->addListener([this] { setState(); });
    }
    void unsubscribe() {
        if (remover_) remover_();
        remover_ = nullptr;
    }
    Remover remover_;
};
}  // namespace

std::unique_ptr<StateBase> ListenableBuilder::createState() const {
    return std::make_unique<ListenableBuilderState>();
}

UI_INSTANTIATE_MAKE(Builder);
UI_INSTANTIATE_MAKE(KeyedSubtree);
UI_INSTANTIATE_MAKE(ListenableBuilder);

}  // namespace ui
