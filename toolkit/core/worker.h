#pragma once
// Off-UI-thread computation: `runOnWorker(f)` runs `f` on Qt's global thread pool and delivers its
// value or exception as a future completed on the UI thread (through the scheduler that was current
// when the work was started). `f` must not touch UI-thread state.

#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>

#include "toolkit/core/future.h"
#include "toolkit/core/scheduler.h"

namespace ui {

template <class F>
auto runOnWorker(F f) -> Future<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    Completer<R> completer;
    auto inbox = Scheduler::instance().inbox();
    inbox->beginWork();
    QThreadPool::globalInstance()->start([f = std::move(f), completer, inbox]() mutable {
        std::exception_ptr error;
        std::optional<detail::Stored<R>> value;
        try {
            if constexpr (std::is_void_v<R>) {
                f();
                value.emplace();
            } else {
                value.emplace(f());
            }
        } catch (...) {
            error = std::current_exception();
        }
        inbox->post([completer, value = std::move(value), error]() mutable {
            if (error) {
                completer.completeError(error);
            } else if constexpr (std::is_void_v<R>) {
                completer.complete();
            } else {
                completer.complete(std::move(*value));
            }
        });
        inbox->endWork();
    });
    return completer.future();
}

}  // namespace ui
