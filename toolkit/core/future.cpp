#include "toolkit/core/future.h"

#include "toolkit/core/debug_log.h"

namespace ui {

namespace detail {
void reportUnobservedFailure(const std::exception_ptr& error) {
    debugLog("Unhandled error in a future: " + describeException(error));
}
}  // namespace detail

Future<void> delayed(Duration delay) {
    Completer<void> completer;
    startTimer(delay, [completer]() mutable { completer.complete(); });
    return completer.future();
}

Future<void> waitAll(std::vector<Future<void>> futures) {
    struct Shared {
        Completer<void> completer;
        std::size_t remaining = 0;
    };
    if (futures.empty()) return Future<void>::value();
    auto shared = std::make_shared<Shared>();
    shared->remaining = futures.size();
    for (auto& f : futures) {
        f.onComplete([shared](const Future<void>& done) {
            if (shared->completer.isCompleted()) {
                done.ignore();
                return;
            }
            if (done.hasError()) {
                shared->completer.completeError(done.errorPtr());
                return;
            }
            if (--shared->remaining == 0) shared->completer.complete();
        });
    }
    return shared->completer.future();
}

}  // namespace ui
