// SPDX-License-Identifier: MIT
// The title bar the program draws where a compositor leaves decorations to it: above the window's own content,
// across its whole width, with only the buttons it was given, each doing what it says; a message box over a window
// so decorated gets one of its own.
#include "window/frame/message_box.h"
#include "window/frame/title_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Builds small fixed-size windows, decorates them with TitleBar or leaves them plain, and checks
// the bar's geometry, title and buttons, then what a message box over each kind of window gets.
// Each test makes its own window and waits until it is exposed before measuring or clicking. The
// message box tests queue their checks before opening the box, because the call blocks until the
// box closes.
constexpr QSize kContent(200, 100);

// A window of fixed size, as the calculator's is, holding one block of content.
std::unique_ptr<QWidget> FixedWindow() {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle("A window");
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Ties the window's size to its layout, so adding a bar makes the window grow by the bar's
    // height and leaves the content's size alone.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* content = new QWidget(window.get());
    content->setObjectName("content");
    content->setFixedSize(kContent);
    layout->addWidget(content);
    return window;
}

// Names come in child order, so the tests check the buttons' order as well as their presence.
QStringList ButtonNames(const QWidget& bar) {
    QStringList names;
    for (const QAbstractButton* button : bar.findChildren<QAbstractButton*>()) {
        names << button->accessibleName();
    }
    return names;
}

QAbstractButton* Button(const QWidget& bar, const QString& name) {
    for (QAbstractButton* button : bar.findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == name) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

class TitleBarTest : public QObject {
    Q_OBJECT

private slots:
    void standsAboveTheContentAcrossTheWidth() {
        const auto window = FixedWindow();
        window::TitleBar::Decorate(window.get(), window::TitleBar::Buttons::MinimiseAndClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* bar = window->findChild<window::TitleBar*>();
        QVERIFY(bar != nullptr);
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        const QWidget* content = window->findChild<QWidget*>("content");
        // The bar's expected height is the content's top, so the two must meet without gap or
        // overlap; the next check rules out a bar of no height.
        QCOMPARE(bar->geometry(), QRect(0, 0, kContent.width(), content->y()));
        QVERIFY(content->y() > 0);
        // With a bar 30 high, for example, the window must be 200 by 130.
        QCOMPARE(window->size(), QSize(kContent.width(), kContent.height() + bar->height()));
        QCOMPARE(ButtonNames(*bar), QStringList({"Minimise", "Close"}));
        QCOMPARE(bar->accessibleName(), QString("A window"));
        window->setWindowTitle("Renamed");
        // The bar must follow a title changed after it was put on.
        QCOMPARE(bar->accessibleName(), QString("Renamed"));
        // The buttons are left out of the window's order of focus.
        for (const QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
    }

    void buttonsMinimiseAndClose() {
        const auto window = FixedWindow();
        window::TitleBar::Decorate(window.get(), window::TitleBar::Buttons::MinimiseAndClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto* bar = window->findChild<window::TitleBar*>();
        QTest::mouseClick(Button(*bar, "Minimise"), Qt::LeftButton);
        // The window system may minimise the window a little later, so the state is polled.
        QTRY_VERIFY(window->isMinimized());
        // Brings the bar back on screen for the click on Close.
        window->showNormal();
        QTest::mouseClick(Button(*bar, "Close"), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
    }

    void boxOverADecoratedWindowHasCloseOnly() {
        const auto window = FixedWindow();
        window::TitleBar::Decorate(window.get(), window::TitleBar::Buttons::MinimiseAndClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QStringList names;
        QString title;
        // Queued before ShowMessageBox, it fires inside the box's own event loop, when the box is
        // the active modal widget. The captured locals outlive it because that call returns only
        // after the box closes.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            const auto* bar = box == nullptr ? nullptr : box->findChild<window::TitleBar*>();
            if (bar == nullptr) {
                QApplication::exit(1); // ends the box's loop too, and leaves the names empty
                return;
            }
            names = ButtonNames(*bar);
            title = bar->accessibleName();
            // Closing the box through its bar is also what lets ShowMessageBox return.
            QTest::mouseClick(Button(*bar, "Close"), Qt::LeftButton);
        });
        window::ShowMessageBox(window.get(), "Some text", 0, "A box");
        QCOMPARE(names, QStringList({"Close"}));
        QCOMPARE(title, QString("A box"));
    }

    void boxOverAPlainWindowHasNone() {
        const auto window = FixedWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Starts as true so that the test fails if the timer finds no box to look at.
        bool decorated = true;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                QApplication::exit(1); // ends the box's loop too
                return;
            }
            decorated = box->findChild<window::TitleBar*>() != nullptr;
            // There is no bar to click here, so the box is closed directly to end its loop.
            box->accept();
        });
        window::ShowMessageBox(window.get(), "Some text", 0, "A box");
        QVERIFY(!decorated);
    }
};

QTEST_MAIN(TitleBarTest)
#include "title_bar_test.moc"
