#include "src/services/mobile_push/mobile_push.h"

namespace hv {

ui::Future<void> MobilePushCoordinator::unregisterDevice() {
    return ui::Future<void>::value();
}

MobilePushCoordinator& mobilePush() {
    static auto* coordinator = new MobilePushCoordinator();
    return *coordinator;
}

}  // namespace hv
