#pragma once
// A reveal scope whose holds are counted, for tests of views that hold a reveal.

#include <memory>

#include "src/design_system/motion/reveal_scope.h"

namespace hv::testing {

class HoldCounter {
public:
    HoldCounter()
        : count_(std::make_shared<int>(0)),
          takeHold_(std::make_shared<const RevealTakeHold>([count = count_] {
              ++*count;
              return releaseOnce([count] { --*count; });
          })) {}
    int holds() const { return *count_; }
    ui::ViewPtr scope(ui::ViewPtr child) const {
        return ui::make<RevealScope>({.data = {.pending = true, .takeHold = takeHold_}, .child = std::move(child)});
    }

private:
    std::shared_ptr<int> count_;
    std::shared_ptr<const RevealTakeHold> takeHold_;
};

}  // namespace hv::testing
