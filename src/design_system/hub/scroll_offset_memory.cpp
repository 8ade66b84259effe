#include "src/design_system/hub/scroll_offset_memory.h"

#include <cmath>
#include <optional>
#include <typeinfo>

#include "toolkit/views/element.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/page_storage.h"
#include "toolkit/views/scroll_notification.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scrollable.h"

namespace hv {

namespace {

// What the memory and the reader below it share.
struct Restore {
    bool readDone = false;
    bool firstMetricsSeen = false;
    std::optional<double> pending;
};

bool within(const ui::ScrollMetrics& m) {
    return m.pixels() >= m.minScrollExtent() && m.pixels() <= m.maxScrollExtent();
}

// The identity of a place in the tree: view types and keys from `context` up to the page storage.
std::size_t ancestryHash(ui::BuildContext& context) {
    std::size_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::size_t v) { hash = (hash ^ v) * 1099511628211ull; };
    auto add = [&](const ui::View& v) {
        mix(typeid(v).hash_code());
        if (v.key() && !v.key().isGlobal()) mix(v.key().hash());
    };
    add(context.view());
    context.visitAncestorElements([&](ui::Element& e) {
        if (dynamic_cast<const ui::PageStorage*>(&e.view())) return false;
        add(e.view());
        return true;
    });
    return hash;
}

struct ReaderProps {
    std::shared_ptr<Restore> restore;
    std::function<void()> onRestored;
    ui::ViewPtr child;
    ui::Key key = {};
};

// Reads the stored offset once, watches the metrics until it is reached and writes a restore that
// never completed back when it leaves.
class Reader final : public ui::StatefulView {
public:
    using Props = ReaderProps;
    explicit Reader(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

class ReaderState final : public ui::State<Reader> {
public:
    void deactivate() override {
        const auto& r = *view().props().restore;
        if (r.pending) {
            if (auto* bucket = ui::PageStorage::maybeOf(context())) bucket->writeState(context(), *r.pending);
        }
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        Restore& r = *view().props().restore;
        if (!r.readDone) {
            r.readDone = true;
            if (auto* bucket = ui::PageStorage::maybeOf(context)) {
                const auto stored = bucket->read<double>(context);
                if (stored && *stored > 0) r.pending = *stored;
            }
        }
        return ui::make<ui::NotificationListener<ui::Notification>>(
            {.onNotification = [this](const ui::Notification& n) { return onNotification(n); },
             .child = view().props().child});
    }

private:
    bool onNotification(const ui::Notification& n) {
        Restore& r = *view().props().restore;
        if (const auto* metrics = dynamic_cast<const ui::ScrollMetricsNotification*>(&n)) {
            if (metrics->depth() != 0) return false;
            const ui::ScrollMetrics& m = metrics->metrics;
            if (!r.firstMetricsSeen) {
                r.firstMetricsSeen = true;
                if (m.pixels() != 0 && within(m) && view().props().onRestored) view().props().onRestored();
            }
            if (!r.pending) return false;
            if (within(m) && std::abs(m.pixels() - *r.pending) < 0.5) {
                r.pending.reset();
            } else if (*r.pending <= m.maxScrollExtent()) {
                const double target = *r.pending;
                r.pending.reset();
                if (metrics->context) {
                    if (auto* scrollable = ui::Scrollable::maybeOf(*metrics->context)) scrollable->position().jumpTo(target);
                }
            }
            return false;
        }
        if (const auto* start = dynamic_cast<const ui::ScrollStartNotification*>(&n)) {
            // The user's own scrolling wins over a restore still waiting for content.
            if (start->depth() == 0 && within(start->metrics)) r.pending.reset();
        }
        return false;
    }
};

std::unique_ptr<ui::StateBase> Reader::createState() const { return std::make_unique<ReaderState>(); }

class ScrollOffsetMemoryState final : public ui::State<ScrollOffsetMemory> {
public:
    void didChangeDependencies() override {
        if (!identity_ && ui::PageStorage::maybeOf(context())) identity_ = ancestryHash(context());
    }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        if (!p.enabled || !identity_) return p.child;
        return ui::make<Reader>({.restore = restore_,
                                 .onRestored = p.onRestored,
                                 .child = p.child,
                                 .key = ui::PageStorageKey<std::string>("scrollOffsetMemory:" +
                                                                        std::to_string(*identity_))});
    }

private:
    std::optional<std::size_t> identity_;
    std::shared_ptr<Restore> restore_ = std::make_shared<Restore>();
};

}  // namespace

std::unique_ptr<ui::StateBase> ScrollOffsetMemory::createState() const {
    return std::make_unique<ScrollOffsetMemoryState>();
}

}  // namespace hv
