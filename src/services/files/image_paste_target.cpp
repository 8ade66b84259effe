#include "src/services/files/image_paste_target.h"

#include <stdexcept>

namespace hv {

namespace {

class ImagePasteTargetState final : public ui::State<ImagePasteTarget> {
public:
    void initState() override { setUnbind(bindImagePaste(view())); }
    void dispose() override {
        if (unbind_) std::exchange(unbind_, nullptr)();
    }
    ui::ViewPtr build(ui::BuildContext&) override { return view().props().child; }

private:
    void setUnbind(ui::Remover unbind) {
        if (unbindSet_) throw std::logic_error("ImagePasteTarget is already bound");
        unbindSet_ = true;
        unbind_ = std::move(unbind);
    }
    ui::Remover unbind_;
    bool unbindSet_ = false;
};

}  // namespace

std::unique_ptr<ui::StateBase> ImagePasteTarget::createState() const {
    return std::make_unique<ImagePasteTargetState>();
}

ui::Remover bindImagePaste(const ImagePasteTarget&) {
    return [] {};
}

}  // namespace hv
