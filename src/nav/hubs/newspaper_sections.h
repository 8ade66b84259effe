#pragma once
// Newspaper pieces beside the PR hub: a newspaper page with section tabs under its masthead (the same
// header shape as the PR hub's: masthead, section tabs when there are two or more, double rule), and
// content printed on newsprint (grey scale).
//
//   make<HvNewspaperSections>({.title = "Headlines", .sections = {"league", "world"}, .selected = "league",
//                              .labels = labels, .onSelect = select, .body = edition});

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/views/view.h"

namespace hv {

struct HvNewspaperSectionsProps {
    std::string title;
    std::vector<std::string> sections{};
    std::string selected;
    std::map<std::string, std::string> labels{};
    std::function<void(const std::string&)> onSelect = nullptr;
    ui::ViewPtr body = nullptr;
    ui::Key key = {};
};

class HvNewspaperSections final : public ui::StatelessView {
public:
    using Props = HvNewspaperSectionsProps;
    explicit HvNewspaperSections(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvPrintedContentProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// The child in grey scale (luminance weights 0.2126, 0.7152, 0.0722), alpha unchanged.
class HvPrintedContent final : public ui::StatelessView {
public:
    using Props = HvPrintedContentProps;
    explicit HvPrintedContent(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
