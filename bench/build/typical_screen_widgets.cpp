// The typical screen of typical_screen.cpp written with Qt Widgets, as a yardstick: scripts/compile-time
// compiles both and prints the ratio of their compile times. A framed panel with forty rows of player
// statistics, a badge, a tap counter kept in the widget and a value read from a shared model.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace bench_widgets_screen {

struct PlayerLine {
    std::string name;
    int points = 0;
    int rebounds = 0;
    int assists = 0;
    double efficiency = 0;
    bool starter = false;
    bool operator==(const PlayerLine&) const = default;
};

// What the providers hold in the toolkit screen: the roster and the season label, read once.
struct RosterModel {
    std::vector<PlayerLine> lines;
    QString seasonLabel;
    static const RosterModel& instance() {
        static const RosterModel model = [] {
            RosterModel m;
            for (int i = 0; i < 40; ++i) {
                m.lines.push_back({"Player " + std::to_string(i + 1), 10 + i % 17, 3 + i % 9, 1 + i % 7,
                                   0.4 + 0.01 * i, i < 5});
            }
            m.seasonLabel = QStringLiteral("Season 12");
            return m;
        }();
        return model;
    }
};

const QColor kFrame(0x2B, 0x3A, 0x55);
const QColor kRowEven(0xF4, 0xF6, 0xFA);
const QColor kRowOdd(0xFF, 0xFF, 0xFF);
const QColor kAccent(0xE8, 0x67, 0x2C);

QLabel* cell(const QString& text, int width, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(13);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #1B1F2A;"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (width > 0) label->setFixedWidth(width);
    return label;
}

class Badge final : public QLabel {
public:
    Badge(const QString& text, QWidget* parent, QColor color = kAccent) : QLabel(text, parent) {
        setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px; padding: 2px 6px;"
                                     "font-size: 11px;")
                          .arg(color.name()));
    }
};

class StatRow final : public QFrame {
public:
    StatRow(const PlayerLine& line, int index, QWidget* parent) : QFrame(parent) {
        setObjectName(QStringLiteral("stat-row-%1").arg(index));
        setAccessibleName(objectName());
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, index % 2 ? kRowOdd : kRowEven);
        setPalette(p);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 6, 12, 6);
        auto* name = cell(QString::fromStdString(line.name), 0, line.starter, this);
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(name, 1);
        if (line.starter) layout->addWidget(new Badge(QStringLiteral("S"), this));
        layout->addWidget(cell(QString::number(line.points), 40, true, this));
        layout->addWidget(cell(QString::number(line.rebounds), 40, false, this));
        layout->addWidget(cell(QString::number(line.assists), 40, false, this));
        layout->addWidget(cell(QString::number(static_cast<int>(line.efficiency * 100)) + "%", 56, false, this));
    }
};

class RosterPanel final : public QWidget {
public:
    explicit RosterPanel(QWidget* parent = nullptr) : QWidget(parent) {
        const RosterModel& model = RosterModel::instance();
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(16, 16, 16, 16);
        auto* frame = new QFrame(this);
        frame->setStyleSheet(QStringLiteral("QFrame#panel { background: white; border: 2px solid %1; border-radius: 12px; }")
                                 .arg(kFrame.name()));
        frame->setObjectName(QStringLiteral("panel"));
        auto* shadow = new QGraphicsDropShadowEffect(frame);
        shadow->setColor(QColor(0, 0, 0, 0x33));
        shadow->setBlurRadius(6);
        frame->setGraphicsEffect(shadow);
        outer->addWidget(frame);

        auto* rows = new QVBoxLayout(frame);
        rows->setSpacing(0);
        auto* header = new QHBoxLayout();
        auto* icon = new QLabel(frame);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(18, 18));
        header->addWidget(icon);
        header->addSpacing(8);
        header->addWidget(cell(model.seasonLabel, 0, true, frame), 1);
        taps_ = new QLabel(frame);
        taps_->setObjectName(QStringLiteral("tap-count"));
        header->addWidget(taps_);
        rows->addLayout(header);
        for (std::size_t i = 0; i < model.lines.size(); ++i) {
            rows->addWidget(new StatRow(model.lines[i], static_cast<int>(i), frame));
        }
        auto* live = new Badge(QStringLiteral("LIVE"), frame);
        live->move(frame->width() - live->sizeHint().width() - 8, 8);
        live->raise();
        showTaps();
    }

    void tap() {
        ++tapCount_;
        showTaps();
    }

private:
    void showTaps() { taps_->setText(QStringLiteral("Taps: %1").arg(tapCount_)); }

    QLabel* taps_ = nullptr;
    int tapCount_ = 0;
};

std::unique_ptr<QWidget> makeRosterScreen() {
    return std::make_unique<RosterPanel>();
}

}  // namespace bench_widgets_screen
