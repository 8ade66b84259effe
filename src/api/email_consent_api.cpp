#include "src/api/email_consent_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/i18n/i18n.h"

namespace hv {

ui::Future<EmailConsent> EmailConsentApi::getEmailConsent() const {
    return apiPost<EmailConsent>("/emailconsent/GetEmailConsent", {.decode = &EmailConsent::fromJson});
}

ui::Future<void> EmailConsentApi::setEmailConsent(bool clubUpdatesAllowed, bool newsletterAllowed,
                                                  std::int64_t noticeVersion) const {
    return apiPost<void>("/emailconsent/SetEmailConsent",
                         {.body = bodyOf({{"allowed", clubUpdatesAllowed ? true : newsletterAllowed},
                                          {"clubUpdatesAllowed", clubUpdatesAllowed},
                                          {"newsletterAllowed", newsletterAllowed},
                                          {"language", currentLanguageCode()},
                                          {"noticeVersion", noticeVersion}})});
}

}  // namespace hv
