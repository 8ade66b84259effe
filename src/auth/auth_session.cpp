#include "src/auth/auth_session.h"

namespace hv {

AuthSession& authSession() {
    static auto* session = new AuthSession();  // lives for the whole run
    return *session;
}

}  // namespace hv
