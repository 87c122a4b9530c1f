// SPDX-License-Identifier: MIT
// What the player does while the window waits reaches its controls afterwards, in the order it came.
#include "window/frame/kept_input.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace {

// A key the window system has taken in and not yet handed to the window.
void QueueKey(QWindow* window, Qt::Key key, const QString& text) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key,
                                                                                             Qt::NoModifier, text);
    }
}

} // namespace

class KeptInputTest : public QObject {
    Q_OBJECT

private slots:
    // A window with a field that has the keyboard, waiting, and a key typed meanwhile.
    void init() {
        window_ = std::make_unique<QWidget>();
        field_ = new QLineEdit(window_.get());
        kept_ = new window::KeptInput(window_.get(), [](const QKeySequence&) { return nullptr; });
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        field_->setFocus();
        kept_->StartKeeping();
        QTest::keyClick(window_->windowHandle(), '1');
    }
    void cleanup() { window_.reset(); }

    // An input method's character goes to the field itself, not through the window as keys do: it keeps its place
    // among them all the same.
    void composedCharacterKeepsItsPlace() {
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("é"));
        QApplication::sendEvent(field_, &composed);
        QTest::keyClick(window_->windowHandle(), '2');
        QCOMPARE(field_->text(), QString());
        kept_->StopKeeping();
        kept_->HandOn();
        QTRY_COMPARE(field_->text(), QStringLiteral("1é2"));
    }

    // Keys that came during the wait, but that the window system still held when it ended, are kept with the rest:
    // left to the window system, they would reach the message box that tells of a failed read, and be lost.
    void keysStillHeldAreKeptToo() {
        QueueKey(window_->windowHandle(), Qt::Key_2, QStringLiteral("2"));
        kept_->StopKeeping();
        QDialog box(window_.get());
        box.setModal(true);
        // Answered by a key that comes after the held one.
        QTimer::singleShot(0, &box, [&box] { QueueKey(box.windowHandle(), Qt::Key_Escape, QString()); });
        box.exec();
        kept_->HandOn();
        QTRY_COMPARE(field_->text(), QStringLiteral("12"));
    }

private:
    std::unique_ptr<QWidget> window_;
    QLineEdit* field_ = nullptr;        // the window's
    window::KeptInput* kept_ = nullptr; // the window's
};

QTEST_MAIN(KeptInputTest)
#include "kept_input_test.moc"
