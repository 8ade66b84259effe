#pragma once
// Who made a render object: the element of the view that configures it. Layout errors, overflow reports
// and frame checks name it with its owners. The creator detaches itself before it goes.

#include <string>

namespace ui {

class RenderObjectCreator {
public:
    virtual ~RenderObjectCreator() = default;
    // The creating view and its owners, innermost first ("Row ← Padding ← RosterRow-['roster-row-7']").
    virtual std::string describeOwnerChain() const = 0;
};

}  // namespace ui
