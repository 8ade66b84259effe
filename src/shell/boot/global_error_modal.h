#pragma once
// The application's error modal: shows the queue of user-facing errors (errorModalProvider) one at a
// time in the error dialog, through a DeclarativeModal keyed "global-error-modal", and tells its host
// after the frame whenever it opens or closes. Closing an error shows the next one in the same dialog;
// the modal closes when the queue is empty.
//
//   make<GlobalErrorModal>({.onOpenChanged = [title](bool open) { title->setErrorModalOpen(open); }});

#include <functional>

#include "toolkit/views/consumer.h"

namespace hv {

struct GlobalErrorModalProps {
    std::function<void(bool open)> onOpenChanged = nullptr;
    ui::Key key = {};
};

class GlobalErrorModal final : public ui::ConsumerStatefulView {
public:
    using Props = GlobalErrorModalProps;
    explicit GlobalErrorModal(Props props) : ConsumerStatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
