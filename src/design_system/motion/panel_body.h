#pragma once
// PanelBody: the body of a framed panel in the loading reveal. While its content loads, or until the
// screen's reveal boundary tells it to appear, it shows a breathing placeholder (as high as the body was
// when last shown under the same screen path, height key and window-width bucket, else the given height,
// else the card placeholder's height, else 132) and keeps the content laid out but invisible and
// untouchable; then the content fades in and rises 6 px over 260 ms after its stagger delay. Nested
// content can hold a body back (RevealHold) or keep it painting while covered (KeepPaintedWhileLoading,
// for embedded scene views). ShowcaseRule is a decorative rule line.
//
//   ui::make<PanelBody>({.child = table, .entrance = true, .loading = loading, .heightKey = "roster"});

#include <list>
#include <optional>
#include <unordered_map>
#include <string>

#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "src/design_system/motion/panel_placeholder.h"
#include "src/design_system/motion/reveal_scope.h"
#include "toolkit/views/view.h"

namespace hv {

struct PanelBodyProps {
    ui::ViewPtr child = nullptr;
    // Take part in the loading reveal; without it the body shows only its (padded) child.
    bool entrance = false;
    // Passed as the enabled flag when asking whether the panel entrance is still pending.
    bool enabled = true;
    bool loading = false;
    std::optional<double> placeholderHeight = std::nullopt;
    // Remembers the loaded height under this key for the next placeholder.
    std::optional<std::string> heightKey = std::nullopt;
    PlaceholderShape placeholder = LinesPlaceholder;
    std::optional<ui::EdgeInsetsGeometry> padding = std::nullopt;
    ui::Key key = {};
};

class PanelBody final : public ui::StatefulView {
public:
    using Props = PanelBodyProps;
    explicit PanelBody(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

    // The height remembered under a full key (screen path | height key | width bucket).
    static std::optional<double> rememberedHeight(const std::string& key);
    static void forgetHeights();
    // The key a body remembers its height under; none without a path or a height key.
    static std::optional<std::string> rememberKey(const std::optional<std::string>& path,
                                                  const std::optional<std::string>& heightKey, double windowWidth);

private:
    Props props_;
};

// Heights remembered per key, least recently used first out beyond `capacity`.
class RememberedHeights {
public:
    explicit RememberedHeights(std::size_t capacity = 512) : capacity_(capacity) {}
    void remember(const std::string& key, double height);
    std::optional<double> lookup(const std::string& key);
    std::size_t size() const { return order_.size(); }
    void clear();
    // The one process-wide store of panel bodies.
    static RememberedHeights& shared();

private:
    std::size_t capacity_;
    std::list<std::pair<std::string, double>> order_;  // most recent first
    std::unordered_map<std::string, std::list<std::pair<std::string, double>>::iterator> index_;
};

struct KeepPaintedWhileLoadingProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Keeps the enclosing panel bodies painting their content while it is still covered.
class KeepPaintedWhileLoading final : public ui::StatefulView {
public:
    using Props = KeepPaintedWhileLoadingProps;
    explicit KeepPaintedWhileLoading(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct ShowcaseRuleProps {
    ui::Color color{};
    double width = 180;
    double height = 3;
    ui::Key key = {};
};

class ShowcaseRule final : public ui::StatelessView {
public:
    using Props = ShowcaseRuleProps;
    explicit ShowcaseRule(Props p) : StatelessView(p.key), props_(p) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
