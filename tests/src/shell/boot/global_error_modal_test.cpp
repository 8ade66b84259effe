// The declarative modal and the global error modal on fake time: errors shown one at a time in one
// dialog, the host told once per open and close, a dialog popped from outside never losing an error or
// a notice that is owed, close requests turned over to the owner (and ignored while busy).
#include "src/shell/boot/global_error_modal.h"

#include <gtest/gtest.h>

#include "src/design_system/controls/modal_route.h"
#include "src/shell/boot/declarative_modal.h"
#include "src/state/error_modal.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/navigator.h"
#include "toolkit/views/provider_scope.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

ui::ViewPtr marker(const std::string& id) {
    return ui::make<ui::Semantics>(
        {.identifier = id, .child = ui::make<ui::SizedBox>({.width = 200, .height = 100})});
}

// The views under test placed on the page of a root navigator, inside a provider scope.
struct ModalHarness {
    ModalHarness() : tester({.size = {1000, 800}}) {}
    // Shows the layers; later calls rebuild the page with new layers.
    void show(std::function<ui::ViewPtr()> layers) {
        build = std::move(layers);
        if (pumped) {
            version->setValue(version->value() + 1);
            settle();
            return;
        }
        pumped = true;
        auto home = std::make_shared<HvModalRoute>(HvModalRouteProps{
            .builder = [this](ui::BuildContext&) -> ui::ViewPtr {
                return ui::make<ui::ListenableBuilder>(
                    {.listenable = version,
                     .builder = [this](ui::BuildContext&, const ui::ViewPtr&) -> ui::ViewPtr {
                         return ui::make<ui::Stack>({.children = {build()}});
                     }});
            },
            .style = {.barrierColor = std::nullopt}});
        tester.pump(ui::make<ui::ProviderScope>(
            {.container = &container, .child = ui::make<ui::Navigator>({.initialRoutes = {home}})}));
        settle();
    }
    void settle() {
        tester.clock().flushMicrotasks();
        tester.pumpAndSettle();
        tester.settleRoutes();
    }
    bool shows(const std::string& id) { return tester.find(ui::bySemanticsIdentifier(id)).exists(); }
    std::size_t routes() { return tester.navigator().routes().size(); }

    ui::ProviderContainer container;
    ui::ViewTester tester;
    std::function<ui::ViewPtr()> build;
    std::shared_ptr<ui::ValueNotifier<int>> version = std::make_shared<ui::ValueNotifier<int>>(0);
    bool pumped = false;
};

TEST(GlobalErrorModal, ShowsQueuedErrorsOneAtATimeInOneDialog) {
    ModalHarness h;
    std::vector<bool> opened;
    h.show([&] {
        return ui::make<GlobalErrorModal>({.onOpenChanged = [&](bool open) { opened.push_back(open); }});
    });
    EXPECT_FALSE(h.shows("global-error-modal"));

    showErrorModal("first failure", {.title = "First"});
    showErrorModal("second failure", {.title = "Second"});
    h.settle();
    ASSERT_TRUE(h.shows("global-error-modal"));
    EXPECT_TRUE(h.tester.find(ui::byText("first failure")).exists());
    const std::size_t withDialog = h.routes();

    h.tester.tap(ui::bySemanticsIdentifier("error-dialog-close"));
    h.settle();
    EXPECT_TRUE(h.tester.find(ui::byText("second failure")).exists()) << "the next error in the same dialog";
    EXPECT_FALSE(h.tester.find(ui::byText("first failure")).exists());
    EXPECT_EQ(h.routes(), withDialog) << "no second route";

    h.tester.tap(ui::bySemanticsIdentifier("error-dialog-close"));
    h.settle();
    EXPECT_FALSE(h.shows("global-error-modal"));
    EXPECT_EQ(opened, (std::vector<bool>{true, false})) << "told once when it opened and once when it closed";
}

TEST(GlobalErrorModal, ADialogPoppedFromOutsideMovesTheQueueOnWithoutLosingAnError) {
    ModalHarness h;
    h.show([&] { return ui::make<GlobalErrorModal>({}); });
    showErrorModal("one", {.title = "One"});
    showErrorModal("two", {.title = "Two"});
    h.settle();
    ASSERT_TRUE(h.tester.find(ui::byText("one")).exists());

    h.tester.navigator().pop();  // navigation takes the dialog away
    h.settle();
    EXPECT_TRUE(h.tester.find(ui::byText("two")).exists()) << "the next error is shown again";
    h.tester.navigator().pop();
    h.settle();
    EXPECT_FALSE(h.shows("global-error-modal")) << "the queue is empty: nothing comes back";
    EXPECT_FALSE(h.container.read(errorModalProvider).current.has_value());
}

TEST(DeclarativeModal, ANoticeThatIsOwedComesBackAfterBeingPoppedFromOutside) {
    ModalHarness h;
    int closes = 0;
    h.show([&] {
        return ui::make<DeclarativeModal>({.open = true,
                                           .onClose = [&] { ++closes; },
                                           .builder = [](ui::BuildContext&) { return marker("notice"); },
                                           .dismissible = false,
                                           .busy = true,
                                           .animate = false,
                                           .id = std::string("notice-modal")});
    });
    ASSERT_TRUE(h.shows("notice"));
    h.tester.navigator().pop();
    h.settle();
    EXPECT_TRUE(h.shows("notice")) << "pushed again after the frame";

    h.tester.navigator().maybePop();  // the back action
    h.settle();
    EXPECT_TRUE(h.shows("notice"));
    EXPECT_EQ(closes, 0) << "busy: close requests are ignored";
}

TEST(DeclarativeModal, CloseRequestsGoToTheOwnerWhoClearsTheFlag) {
    ModalHarness h;
    bool open = true;
    int closes = 0;
    auto layers = [&] {
        return ui::make<DeclarativeModal>({.open = open,
                                           .onClose = [&] { ++closes; },
                                           .builder = [](ui::BuildContext&) { return marker("dialog"); },
                                           .animate = false});
    };
    h.show(layers);
    ASSERT_TRUE(h.shows("dialog"));
    h.tester.navigator().maybePop();
    h.settle();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(h.shows("dialog")) << "the route stays until the owner clears its flag";

    open = false;
    h.show(layers);
    EXPECT_FALSE(h.shows("dialog"));
}

}  // namespace
}  // namespace hv
