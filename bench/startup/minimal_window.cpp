// The floor of the stack: a Qt Widgets program that opens one window of the client's default size and
// logs its first paint the way the client does, measured from the same point (static initialisation).
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

const auto processStart = std::chrono::steady_clock::now();

class Window final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x10, 0x10, 0x10));
        if (painted_) return;
        painted_ = true;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
        std::fprintf(stderr, "[boot] first frame painted %.1f ms after start\n", ms);
        std::fflush(stderr);
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Window window;
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
