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
    // An input method's character goes to the field itself, not through the window as keys do: it keeps its place
    // among them all the same.
    void composedCharacterKeepsItsPlace() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* kept = new window::KeptInput(&window, [](const QKeySequence&) { return nullptr; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        kept->StartKeeping();
        QTest::keyClick(window.windowHandle(), '1');
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("é"));
        QApplication::sendEvent(field, &composed);
        QTest::keyClick(window.windowHandle(), '2');
        QCOMPARE(field->text(), QString());
        kept->StopKeeping();
        kept->HandOn();
        QTRY_COMPARE(field->text(), QStringLiteral("1é2"));
    }

    // Keys that came during the wait, but that the window system still held when it ended, are kept with the rest:
    // left to the window system, they would reach the message box that tells of a failed read, and be lost.
    void keysStillHeldAreKeptToo() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* kept = new window::KeptInput(&window, [](const QKeySequence&) { return nullptr; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        kept->StartKeeping();
        QTest::keyClick(window.windowHandle(), '1');
        QueueKey(window.windowHandle(), Qt::Key_2, QStringLiteral("2"));
        kept->StopKeeping();
        QDialog box(&window);
        box.setModal(true);
        // Answered by a key that comes after the held one.
        QTimer::singleShot(0, &box, [&box] { QueueKey(box.windowHandle(), Qt::Key_Escape, QString()); });
        box.exec();
        kept->HandOn();
        QTRY_COMPARE(field->text(), QStringLiteral("12"));
    }
};

QTEST_MAIN(KeptInputTest)
#include "kept_input_test.moc"
