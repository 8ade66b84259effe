#pragma once
// The view shown in place of a subtree whose build (or update) threw. The builder is replaceable; an
// application wraps the previous one to add behaviour:
//
//   auto previous = ErrorView::builder();
//   ErrorView::builder() = [previous](const std::exception_ptr& e) { ...; return previous(e); };
//
// The default paints a solid red box that fills its constraints.

#include <exception>
#include <functional>
#include <string>

#include "toolkit/views/render_object_view.h"

namespace ui {

struct ErrorViewProps {
    std::string message = {};
    Key key = {};
};

class ErrorView final : public LeafRenderObjectView {
public:
    using Props = ErrorViewProps;
    explicit ErrorView(Props props) : LeafRenderObjectView(props.key), message_(std::move(props.message)) {}
    const std::string& message() const { return message_; }
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;

    using Builder = std::function<ViewPtr(const std::exception_ptr& error)>;
    static Builder& builder();

private:
    std::string message_;
};

}  // namespace ui
