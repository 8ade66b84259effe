// A platform view showing a real web view: a page served on the loopback interface, loaded by a
// QtWebEngine view that a platform view places in a host window under the offscreen platform. The web
// view is Chromium: it runs in its own processes, so the test pumps Qt's event loop (with a bound)
// until the page has loaded, then asks the page itself what it shows.
//
// In a build with AddressSanitizer the demonstration runs in a child process of this test program with
// two of the sanitizer's checks off (new/delete type mismatches, leaks): QtWebEngine's own library
// fails them as it starts, which would otherwise end the program before the page is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include "toolkit/platform/loopback_http_server.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/host/host_window.h"
#include "toolkit/platform/host/platform_view.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

#ifdef HV_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace {

#ifdef HV_HAVE_WEBENGINE

// The web engine shares its OpenGL contexts with the application's: this must be set before the
// application exists, so it runs while the test program starts.
const bool sharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The test may run as root, where Chromium refuses its sandbox; the offscreen platform has no GPU.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    return true;
}();

constexpr int kBoundMs = 30000;

void showLoopbackPage() {
    ui::ensureTestApplication();
    ui::FakeClock clock;
    testing_http::LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.setHandler([](const testing_http::ReceivedRequest& request,
                         const std::shared_ptr<testing_http::Exchange>& exchange) {
        if (request.target != "/") {
            exchange->reply(404, "", {{"Content-Type", "text/plain"}});
            return;
        }
        exchange->reply(200,
                        "<!doctype html><html><head><title>Loopback court</title></head>"
                        "<body style=\"margin:0;background:#0a0\"><p id=\"score\">88 : 84</p></body></html>",
                        {{"Content-Type", "text/html; charset=utf-8"}});
    });

    auto webView = std::make_unique<QWebEngineView>();
    QWebEngineView* web = webView.get();
    bool finished = false;
    bool loaded = false;
    QObject::connect(web, &QWebEngineView::loadFinished, [&](bool ok) {
        finished = true;
        loaded = ok;
    });
    auto controller = std::make_shared<ui::PlatformViewController>(std::move(webView));
    ui::HostWindow window(ui::HostWindowOptions{
        .title = "web view", .initialSize = {320, 240}, .minimumSize = {50, 50}, .isMainWindow = false});
    window.show();
    // The web view in the middle of the window, under a toolkit box drawn over its top-left corner.
    window.setRootView(ui::make<ui::Stack>(
        {.children = {ui::make<ui::Positioned>({.left = 40,
                                                .top = 30,
                                                .width = 240,
                                                .height = 160,
                                                .child = ui::make<ui::PlatformView>({.controller = controller})}),
                      ui::make<ui::Positioned>({.left = 30,
                                                .top = 20,
                                                .width = 40,
                                                .height = 40,
                                                .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFFFF0000)})})}}));
    auto frame = [&] {
        clock.advance(ui::milliseconds(20));
        (void)window.grab();
    };
    frame();
    ASSERT_TRUE(controller->placement().has_value());
    EXPECT_EQ(controller->placement()->rect, ui::Rect::fromLTWH(40, 30, 240, 160));
    EXPECT_EQ(QRect(web->mapTo(&window, QPoint(0, 0)), web->size()), QRect(40, 30, 240, 160));

    web->load(QUrl(QString::fromStdString(server.origin() + "/")));
    if (!testing_http::pumpUntil(clock, [&] { return finished; }, kBoundMs) || !loaded) {
        GTEST_SKIP() << "QtWebEngine did not load the loopback page under this platform ("
                     << qPrintable(QGuiApplication::platformName()) << ", "
                     << (finished ? "the load failed" : "no answer in time") << ")";
    }
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().front().target, "/");
    EXPECT_EQ(web->title().toStdString(), "Loopback court");

    // The page is live: its own script reads what it shows and how big the platform view made it.
    QString shown;
    bool answered = false;
    web->page()->runJavaScript("document.getElementById('score').textContent + ' ' + innerWidth + 'x' + innerHeight",
                               [&](const QVariant& result) {
                                   shown = result.toString();
                                   answered = true;
                               });
    ASSERT_TRUE(testing_http::pumpUntil(clock, [&] { return answered; }, kBoundMs));
    EXPECT_EQ(shown.toStdString(), "88 : 84 240x160");

    // Moving the view in the layout moves the web view; the page keeps its content.
    window.setRootView(ui::make<ui::Stack>(
        {.children = {ui::make<ui::Positioned>({.left = 0,
                                                .top = 0,
                                                .width = 200,
                                                .height = 100,
                                                .child = ui::make<ui::PlatformView>({.controller = controller})})}}));
    frame();
    EXPECT_EQ(QRect(web->mapTo(&window, QPoint(0, 0)), web->size()), QRect(0, 0, 200, 100));
    window.setRootView(ui::make<ui::SizedBox>({}));
    frame();
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

TEST(WebViewDemo, ALoopbackPageShowsInAWebViewPlacedByAPlatformView) {
    if (!kUnderAddressSanitizer || !qEnvironmentVariableIsEmpty("HV_WEB_VIEW_CHILD")) {
        showLoopbackPage();
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HV_WEB_VIEW_CHILD", "1");
    environment.insert("ASAN_OPTIONS", "abort_on_error=1:detect_leaks=0:new_delete_type_mismatch=0");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("/proc/self/exe", {"--gtest_filter=WebViewDemo.ALoopbackPageShowsInAWebViewPlacedByAPlatformView"});
    ASSERT_TRUE(child.waitForStarted(kBoundMs));
    const bool ended = child.waitForFinished(2 * kBoundMs);
    const std::string output = child.readAll().toStdString();
    ASSERT_TRUE(ended) << output;
    if (output.find("[  SKIPPED ]") != std::string::npos) {
        const std::size_t reason = output.find("QtWebEngine did not");
        GTEST_SKIP() << (reason == std::string::npos ? std::string("skipped") : output.substr(reason, output.find('\n', reason) - reason));
    }
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

#else

TEST(WebViewDemo, ALoopbackPageShowsInAWebViewPlacedByAPlatformView) {
    GTEST_SKIP() << "built without QtWebEngine (Qt6::WebEngineWidgets not found; scripts/setup installs "
                    "qt6-webengine-dev)";
}

#endif

}  // namespace
