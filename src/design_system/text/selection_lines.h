#pragma once
// Two small text-layout views:
// - HvSelectionLines wraps a block of separate texts so that copying a selection across several of
//   them gives one line per text (selectionLinesText). Outside a selection area it adds nothing.
// - ForcedLtr forces a left-to-right direction on its subtree (content whose order must not mirror).
//
//   ui::make<ForcedLtr>({.child = ui::make<ui::Row>({.children = {left, right}})});

#include <optional>
#include <string>
#include <vector>

#include "toolkit/views/view.h"

namespace hv {

// The copied text of a selection across several texts: the non-empty selected texts in order; none when
// there are none, the text itself when there is one, else every text followed by a line feed.
std::optional<std::string> selectionLinesText(const std::vector<std::optional<std::string>>& selected);

struct HvSelectionLinesProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvSelectionLines final : public ui::StatelessView {
public:
    using Props = HvSelectionLinesProps;
    explicit HvSelectionLines(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct ForcedLtrProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class ForcedLtr final : public ui::StatelessView {
public:
    using Props = ForcedLtrProps;
    explicit ForcedLtr(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
