// SPDX-License-Identifier: MIT
#include "window/frame/message_box.h"

#include "form/form_view.h"
#include "window/frame/title_bar.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace window {
namespace {

// The only button the calculator's boxes have; its code is what closing a box answers.
constexpr int kOkAnswer = 1;

// Room left beside a box for the frame a window manager draws around it.
constexpr int kFrameAllowance = 16;

// Opens a box centred on the main window, frame on frame, and whole on the screen, title bar and all. A box taller
// than the window rises above it, and some window managers (IceWM) then leave its title bar above the screen's top,
// where it cannot be taken hold of. The box's frame is taken to be as wide as the main window's, which the window
// manager has already drawn. Once the box stands there, the player may put it wherever they like.
class PlaceOverWindow : public QObject {
    Q_OBJECT

public:
    PlaceOverWindow(QWidget* box, const QWidget* window) : QObject(box), box_(box), window_(window) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // The toolkit sizes a box as it shows it, after the box has heard it is shown: it is placed as it is about
        // to show, and again once it has its size. Once a move has put it where it belongs, it is followed no
        // further.
        if (event->type() == QEvent::Show) {
            Place(false);
            QTimer::singleShot(0, this, [this] { Place(false); });
        } else if (event->type() == QEvent::Move) {
            Place(true);
        }
        return false;
    }

private:
    // A window manager that moves the box elsewhere each time is not followed further.
    static constexpr int kMostMoves = 3;

    void Place(bool moved) {
        const QWindow* frame = window_->windowHandle();
        QWindow* handle = box_->windowHandle();
        if (frame == nullptr || handle == nullptr || box_->screen() == nullptr) {
            return;
        }
        const QMargins margins = frame->frameMargins();
        // The size the toolkit has fixed for the box, once it has: a window manager may report another for a
        // moment while it frames the box.
        const bool fixed = box_->minimumSize() == box_->maximumSize();
        QRect wanted =
            QRect(box_->geometry().topLeft(), fixed ? box_->minimumSize() : box_->size()).marginsAdded(margins);
        wanted.moveCenter(window_->frameGeometry().center());
        const QRect room = box_->screen()->availableGeometry();
        wanted.moveTo(std::clamp(wanted.left(), room.left(), std::max(room.left(), room.right() - wanted.width())),
                      std::clamp(wanted.top(), room.top(), std::max(room.top(), room.bottom() - wanted.height())));
        const QPoint client = wanted.topLeft() + QPoint(margins.left(), margins.top());
        if (client == box_->geometry().topLeft()) {
            if (moved) {
                box_->removeEventFilter(this);
            }
            return;
        }
        if (moved && ++moves_ > kMostMoves) {
            box_->removeEventFilter(this);
            return;
        }
        handle->setPosition(client);
    }

    QWidget* box_;
    const QWidget* window_;
    int moves_ = 0;
};

// A compositor that hands the keyboard back once a box has gone does so at once; one that has not by now never
// will (Weston's kiosk shell, which gives it only to a window as the window maps).
constexpr int kKeyboardBackMs = 250;

// Where no window manager hands the keyboard back, the window takes it again itself, so that its shortcuts work on
// without a click into it. On Wayland no window may take it. A compositor that shows the window full screen, unasked
// (a kiosk), gives the keyboard to a window only as it maps: when nothing of the program has it a moment later, the
// window maps itself anew, and its control takes it again. A desktop's compositor leaves the keyboard where the
// player puts it, which may be another program's window by then, and a window mapped anew lands elsewhere on it.
void TakeKeyboardBack(QWidget* window) {
    window->activateWindow();
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    QTimer::singleShot(kKeyboardBackMs, window, [window] {
        if (QGuiApplication::focusWindow() != nullptr || QApplication::activeModalWidget() != nullptr ||
            !window->isVisible() || !window->isFullScreen()) {
            return;
        }
        const QPointer<QWidget> control = window->focusWidget();
        window->hide();
        window->show();
        if (control != nullptr) {
            control->setFocus();
        }
    });
}

// The toolkit wraps a box's text at half the screen's width, however tall that makes the box: on a small or much
// enlarged screen the guide then reached past the screen's bottom, OK button and all. The text may take the
// screen's whole width, less what surrounds it in the box, before it wraps.
void UseTheWidthBeforeTheHeight(QMessageBox& box, const QWidget* parent) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (label == nullptr || screen == nullptr) {
        return;
    }
    const int unwrapped = label->fontMetrics().size(0, label->text()).width();
    box.ensurePolished();
    const int around = box.layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
    label->setMinimumWidth(std::min(unwrapped, screen->availableGeometry().width() - around - kFrameAllowance));
}

} // namespace

int ShowMessageBox(QWidget* parent, std::string_view text, int style, std::string_view title) {
    QMessageBox box(parent);
    box.setObjectName("MessageBox");
    box.setWindowTitle(QString::fromUtf8(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(text));
    box.setIcon((style & form::kInformationIcon) != 0 ? QMessageBox::Information : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    UseTheWidthBeforeTheHeight(box, parent);
    if (parent != nullptr) {
        new PlaceOverWindow(&box, parent->window());
        // A box is decorated as the window it belongs to.
        if (parent->window()->findChild<TitleBar*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
            TitleBar::Decorate(&box, TitleBar::Buttons::CloseOnly);
        }
    }
    if ((style & form::kSetForeground) != 0) {
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();
    if (parent != nullptr) {
        TakeKeyboardBack(parent->window());
    }
    return kOkAnswer;
}

} // namespace window

#include "message_box.moc"
