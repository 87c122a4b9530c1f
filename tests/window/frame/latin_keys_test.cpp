// SPDX-License-Identifier: MIT
// The menus' shortcuts and access letters on a layout without Latin letters: a key's letter of another script acts
// as the letter the key bears on the US layout; a Latin layout's keys keep their own.
#include "window/frame/latin_keys.h"
#include "window_driver.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

using window_testing::AnswerBox;
using window_testing::FreshWindowTest;
using window_testing::ShownBox;

namespace {

// The set-1 scan codes of the keys the rows press.
constexpr quint32 kKeyA = 0x1e;
constexpr quint32 kKeyB = 0x30;

// A key press as the layout gives it: its letter (upper case, as the toolkit names keys) and its text.
void Press(QObject* receiver, char16_t letter, quint32 scanCode, Qt::KeyboardModifiers modifiers) {
    const QString text = modifiers == Qt::NoModifier ? QString(QChar(letter)).toLower() : QString();
    QKeyEvent press(QEvent::KeyPress, letter, modifiers, scanCode + window::kKeyCodeBase, 0, 0, text);
    QApplication::sendEvent(receiver, &press);
}

} // namespace

class LatinKeysTest : public FreshWindowTest {
    Q_OBJECT

private slots:
    void ctrlOnTheKeyBRunsBackground() {
        Press(QApplication::focusWidget(), u'И', kKeyB, Qt::ControlModifier); // Russian: the key B gives и
        QCOMPARE(calculator_->Tag(), std::string("0"));
    }

    void ctrlOnTheKeyAOpensAbout() {
        ShownBox shown;
        QVERIFY(AnswerBox([] { Press(QApplication::focusWidget(), u'Ф', kKeyA, Qt::ControlModifier); }, shown));
        QCOMPARE(shown.title, QString("About Mirebolt v2.2..."));
    }

    // French AZERTY gives Q on the key that bears A on the US layout: Ctrl+Q is no shortcut of the calculator's.
    void aLatinLayoutKeepsItsOwnLetters() {
        ShownBox shown;
        QVERIFY(!AnswerBox([] { Press(QApplication::focusWidget(), Qt::Key_Q, kKeyA, Qt::ControlModifier); }, shown));
        QCOMPARE(calculator_->Tag(), std::string("1"));
    }

    void anOpenMenuTakesItsAccessLetterFromTheKey() {
        auto* file = calculator_->findChild<QMenu*>("File");
        file->popup(calculator_->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        Press(file, u'И', kKeyB, Qt::NoModifier); // &Background On\Off
        QCOMPARE(calculator_->Tag(), std::string("0"));
        QVERIFY(!file->isVisible());
    }
};

QTEST_MAIN(LatinKeysTest)
#include "latin_keys_test.moc"
