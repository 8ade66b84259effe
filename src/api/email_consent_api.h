#pragma once
// The manager's consent to club update and newsletter e-mails.

#include <cstdint>

#include "src/api/models/user.g.h"
#include "toolkit/core/future.h"

namespace hv {

class EmailConsentApi {
public:
    // "/emailconsent/GetEmailConsent", never cached.
    ui::Future<EmailConsent> getEmailConsent() const;
    // "/emailconsent/SetEmailConsent" with "allowed" (club updates allowed, else the newsletter flag),
    // both flags, the interface language and the version of the notice the manager saw.
    ui::Future<void> setEmailConsent(bool clubUpdatesAllowed, bool newsletterAllowed,
                                     std::int64_t noticeVersion) const;
};

}  // namespace hv
