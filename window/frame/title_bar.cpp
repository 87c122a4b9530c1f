// SPDX-License-Identifier: MIT
#include "window/frame/title_bar.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace window {
namespace {

constexpr int kHeight = 24;
constexpr int kIconSize = 16;
constexpr int kGap = 6;

enum class Glyph { Minimise, Close };

// A button of the bar, drawn in strokes of the bar's text colour, as title bars draw theirs.
class TitleButton : public QAbstractButton {
    Q_OBJECT

public:
    TitleButton(QWidget* bar, Glyph glyph, const QString& name) : QAbstractButton(bar), glyph_(glyph) {
        setFocusPolicy(Qt::NoFocus); // the window's own order of focus stays as it is
        setAccessibleName(name);
        setToolTip(name);
        setFixedSize(kButtonWidth, kHeight - 2);
    }

protected:
    void enterEvent(QEnterEvent* /*event*/) override { update(); }
    void leaveEvent(QEvent* /*event*/) override { update(); }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse()) {
            painter.fillRect(rect(), palette().color(QPalette::Window).darker(isDown() ? 140 : 125));
        }
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
        const QRectF mark = QRectF(0, 0, kMarkSize, kMarkSize)
                                .translated(QRectF(rect()).center() - QPointF(kMarkSize / 2, kMarkSize / 2));
        if (glyph_ == Glyph::Close) {
            painter.drawLine(mark.topLeft(), mark.bottomRight());
            painter.drawLine(mark.bottomLeft(), mark.topRight());
        } else {
            painter.drawLine(mark.bottomLeft(), mark.bottomRight());
        }
    }

private:
    static constexpr int kButtonWidth = 26;
    static constexpr qreal kMarkSize = 8;

    Glyph glyph_;
};

} // namespace

void TitleBar::Decorate(QWidget* window, Buttons buttons) {
    window->setWindowFlag(Qt::FramelessWindowHint);
    const QMargins margins = window->contentsMargins();
    window->setContentsMargins(margins.left(), margins.top() + kHeight, margins.right(), margins.bottom());
    new TitleBar(window, buttons);
}

TitleBar::TitleBar(QWidget* window, Buttons buttons) : QWidget(window), window_(window) {
    setObjectName("TitleBar");
    setAccessibleName(window->windowTitle());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 2, 1);
    row->setSpacing(0);
    row->addStretch();
    if (buttons == Buttons::MinimiseAndClose) {
        auto* minimise = new TitleButton(this, Glyph::Minimise, QStringLiteral("Minimise"));
        connect(minimise, &QAbstractButton::clicked, window, &QWidget::showMinimized);
        row->addWidget(minimise);
        minimise_ = minimise;
    }
    auto* close = new TitleButton(this, Glyph::Close, QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, window, &QWidget::close);
    row->addWidget(close);
    setGeometry(0, 0, window->width(), kHeight);
    window->installEventFilter(this);
}

bool TitleBar::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(0, 0, window_->width(), kHeight);
        break;
    case QEvent::WindowTitleChange:
        setAccessibleName(window_->windowTitle());
        update();
        break;
    case QEvent::WindowIconChange:
    case QEvent::ActivationChange:
        update();
        break;
    case QEvent::WindowStateChange:
        // A window the compositor shows full screen (Weston's kiosk shell shows every window so) can be neither
        // minimised nor moved there: the bar offers neither while it lasts.
        if (minimise_ != nullptr) {
            minimise_->setVisible(!window_->isFullScreen());
        }
        break;
    default:
        break;
    }
    return false;
}

void TitleBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const bool active = window_->isActiveWindow();
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(active ? 112 : 104));
    painter.fillRect(0, height() - 1, width(), 1, palette().color(QPalette::Mid));

    const QRect iconPlace(kGap, (height() - kIconSize) / 2, kIconSize, kIconSize);
    window_->windowIcon().paint(&painter, iconPlace);

    // Centred on the bar, as far as the icon and the buttons leave room.
    int buttonsLeft = width();
    for (const QWidget* button : findChildren<QAbstractButton*>()) {
        if (button->isVisible()) {
            buttonsLeft = std::min(buttonsLeft, button->x());
        }
    }
    const int side = std::max(iconPlace.right() + kGap, width() - buttonsLeft + kGap);
    const QRect room = rect().adjusted(side, 0, -side, 0);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QString title = painter.fontMetrics().elidedText(window_->windowTitle(), Qt::ElideRight, room.width());
    painter.drawText(room, Qt::AlignCenter, title);
}

// The compositor moves the window, as it does by a title bar of its own; not one it shows full screen.
void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && window_->windowHandle() != nullptr && !window_->isFullScreen()) {
        window_->windowHandle()->startSystemMove();
    }
}

} // namespace window

#include "title_bar.moc"
