#pragma once
// Wraps a composer's input so that images pasted into it arrive as images. On the desktop build the
// platform delivers no pasted image data to the client, so binding does nothing and the child is
// shown unchanged: text pastes work as usual and no image paste is offered.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/views/view.h"

namespace ui {
class FocusNode;
}

namespace hv {

struct PastedImage {
    std::string bytes{};
    std::string mimeType{};
};

struct ImagePasteTargetProps {
    bool enabled = true;
    std::shared_ptr<ui::FocusNode> focusNode = nullptr;
    std::function<void(std::vector<PastedImage>)> onImages = nullptr;
    std::function<void(std::exception_ptr)> onError = nullptr;
    std::int64_t maxBytesPerImage = 0;  // 16 MiB for the chat composer, 2 MiB for the forum composer
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class ImagePasteTarget final : public ui::StatefulView {
public:
    using Props = ImagePasteTargetProps;
    explicit ImagePasteTarget(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// Binds paste handling for a target; the returned function unbinds it. The desktop binding does
// nothing.
ui::Remover bindImagePaste(const ImagePasteTarget& target);

}  // namespace hv
