// The window's semantics as a screen reader meets them through Qt's QAccessible API: names, roles,
// states, values, the press action, positions, and interfaces that stay with their node across frames.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <functional>

#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/host/accessibility_bridge.h"
#include "toolkit/platform/host/host_window.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/key.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"

namespace {

QAccessibleInterface* findByName(QAccessibleInterface* iface, const QString& name) {
    if (iface == nullptr) return nullptr;
    if (iface->text(QAccessible::Name) == name) return iface;
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* found = findByName(iface->child(i), name)) return found;
    }
    return nullptr;
}

class Accessibility : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ensureTestApplication();
        clock_ = std::make_unique<ui::FakeClock>();
        window_ = std::make_unique<ui::HostWindow>(ui::HostWindowOptions{
            .title = "a11y", .initialSize = {300, 200}, .minimumSize = {50, 50}, .isMainWindow = false});
    }
    void TearDown() override {
        window_.reset();
        clock_.reset();
    }
    ui::ViewPtr page(std::string saveLabel, bool withNotifications) {
        std::vector<ui::ViewPtr> children;
        children.push_back(ui::make<ui::Semantics>({.identifier = "save-button",
                                                    .label = saveLabel,
                                                    .button = true,
                                                    .onTap = [this] { ++taps_; },
                                                    .child = ui::make<ui::SizedBox>({.width = 80, .height = 30}),
                                                    .key = ui::ValueKey("save-button")}));
        if (withNotifications) {
            children.push_back(ui::make<ui::Semantics>({.identifier = "notifications",
                                                        .label = "Notifications",
                                                        .enabled = false,
                                                        .checked = true,
                                                        .child = ui::make<ui::SizedBox>({.width = 80, .height = 20}),
                                                        .key = ui::ValueKey("notifications")}));
        }
        children.push_back(ui::make<ui::Semantics>({.identifier = "volume",
                                                    .label = "Volume",
                                                    .value = "40%",
                                                    .slider = true,
                                                    .onIncrease = [this] { ++increases_; },
                                                    .child = ui::make<ui::SizedBox>({.width = 80, .height = 20}),
                                                    .key = ui::ValueKey("volume")}));
        return ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::start, .children = children});
    }
    void frame() { clock_->advance(ui::milliseconds(20)); }

    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<ui::HostWindow> window_;
    int taps_ = 0;
    int increases_ = 0;
};

TEST_F(Accessibility, AScreenReaderReadsAndPressesAButton) {
    window_->setRootView(page("Save", true));
    window_->show();
    frame();
    EXPECT_FALSE(window_->accessibility().isActive());  // nothing built until someone asks

    QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(window_.get());
    ASSERT_NE(windowIface, nullptr);
    EXPECT_EQ(windowIface->role(), QAccessible::Window);
    QAccessibleInterface* save = findByName(windowIface, "Save");
    EXPECT_TRUE(window_->accessibility().isActive());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->role(), QAccessible::Button);
    EXPECT_FALSE(save->state().disabled);
    const QPoint origin = window_->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(save->rect(), QRect(origin, QSize(80, 30)));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window_.get())->childAt(origin.x() + 5, origin.y() + 5), save);

    QAccessibleActionInterface* actions = save->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps_, 1);

    QAccessibleInterface* parent = save->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_GE(parent->indexOfChild(save), 0);
    EXPECT_EQ(parent->child(parent->indexOfChild(save)), save);

    QAccessibleInterface* notifications = findByName(windowIface, "Notifications");
    ASSERT_NE(notifications, nullptr);
    EXPECT_EQ(notifications->role(), QAccessible::CheckBox);
    EXPECT_TRUE(notifications->state().checkable);
    EXPECT_TRUE(notifications->state().checked);
    EXPECT_TRUE(notifications->state().disabled);

    QAccessibleInterface* volume = findByName(windowIface, "Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->role(), QAccessible::Slider);
    EXPECT_EQ(volume->text(QAccessible::Value), "40%");
    volume->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(increases_, 1);
}

TEST_F(Accessibility, InterfacesStayWithTheirNodesAcrossFrames) {
    window_->setRootView(page("Save", true));
    window_->show();
    frame();
    QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(window_.get());
    QAccessibleInterface* save = findByName(windowIface, "Save");
    QAccessibleInterface* notifications = findByName(windowIface, "Notifications");
    ASSERT_NE(save, nullptr);
    ASSERT_NE(notifications, nullptr);
    const QAccessible::Id notificationsId = QAccessible::uniqueId(notifications);

    // The label changes and a sibling leaves: the button keeps its interface, the sibling's goes.
    window_->setRootView(page("Save changes", false));
    frame();
    EXPECT_EQ(findByName(windowIface, "Save changes"), save);
    EXPECT_EQ(save->text(QAccessible::Name), "Save changes");
    EXPECT_EQ(findByName(windowIface, "Notifications"), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(notificationsId), nullptr);
    EXPECT_EQ(windowIface->childCount(), 2);
    EXPECT_EQ(windowIface->indexOfChild(findByName(windowIface, "Volume")), 1);
}

TEST_F(Accessibility, TheFocusActionMovesTheFocusAndTheWindowReportsIt) {
    auto field = [](const char* label) {
        return ui::make<ui::Focus>({.child = ui::make<ui::Semantics>(
                                        {.label = label, .child = ui::make<ui::SizedBox>({.width = 50, .height = 20})})});
    };
    window_->setRootView(ui::make<ui::Column>({.children = {field("First"), field("Second")}}));
    window_->show();
    frame();
    QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(window_.get());
    QAccessibleInterface* second = findByName(windowIface, "Second");
    ASSERT_NE(second, nullptr);
    QAccessibleInterface* focusable = second->parent();  // the Focus view's node holds the label's
    ASSERT_NE(focusable, nullptr);
    EXPECT_TRUE(focusable->state().focusable);
    EXPECT_FALSE(focusable->state().focused);
    EXPECT_EQ(windowIface->focusChild(), nullptr);

    ASSERT_TRUE(focusable->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    focusable->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    frame();
    EXPECT_TRUE(focusable->state().focused);
    EXPECT_EQ(windowIface->focusChild(), focusable);
}

struct HeardEvent {
    QAccessible::Event type;
    QString name;
};

TEST_F(Accessibility, ChangesReachAListeningScreenReaderAsEvents) {
    auto page = [](const char* status, bool withSave) {
        std::vector<ui::ViewPtr> children{ui::make<ui::Semantics>(
            {.label = status, .liveRegion = true, .child = ui::make<ui::SizedBox>({.width = 80, .height = 20})})};
        if (withSave) {
            children.push_back(ui::make<ui::Semantics>(
                {.label = "Save", .button = true, .child = ui::make<ui::SizedBox>({.width = 80, .height = 20})}));
        }
        return ui::make<ui::Column>({.children = children});
    };
    window_->setRootView(page("Waiting", true));
    window_->show();
    frame();
    QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(window_.get());
    ASSERT_NE(findByName(windowIface, "Save"), nullptr);

    std::vector<HeardEvent> heard;
    window_->accessibility().setListenerForTesting([&](QAccessibleEvent& event) {
        QAccessibleInterface* iface = event.accessibleInterface();
        heard.push_back({event.type(), iface && iface->isValid() ? iface->text(QAccessible::Name) : QString()});
    });
    auto has = [&](QAccessible::Event type, const QString& name) {
        return std::any_of(heard.begin(), heard.end(),
                           [&](const HeardEvent& e) { return e.type == type && e.name == name; });
    };

    window_->setRootView(page("Ready", true));  // only the live region changed
    frame();
    EXPECT_TRUE(has(QAccessible::NameChanged, "Ready"));
    EXPECT_TRUE(has(QAccessible::Alert, "Ready"));
    EXPECT_FALSE(std::any_of(heard.begin(), heard.end(), [](const HeardEvent& e) { return e.name == "Save"; }));

    heard.clear();
    window_->setRootView(page("Ready", false));
    frame();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(has(QAccessible::ObjectDestroyed, QString()));
}

}  // namespace
