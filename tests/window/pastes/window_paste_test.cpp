// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

using window_testing::Find;

namespace {

// The goal is an answer within 100 ms, which a quiet machine meets with room to spare (a 10 MB paste into a
// field, the slowest case, takes about 60 ms here). A freeze takes seconds to minutes, so the bound leaves room for
// a loaded machine, where one try took 950 ms; the shortest of three tries is taken, since load only ever adds
// time. What keeps the answers quick is pinned apart from any clock: the fields' lengths and the result line's
// wrap. Sanitized builds run several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kAnswerMs = 6000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr qint64 kAnswerMs = 6000;
#else
constexpr qint64 kAnswerMs = 2000;
#endif
#else
constexpr qint64 kAnswerMs = 2000;
#endif

qint64 ShortestOfThree(QWidget* window, const std::function<void()>& act) {
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < 3; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        act();
        window->repaint(); // showing the answer is part of it
        shortest = std::min(shortest, timer.elapsed());
    }
    return shortest;
}

QLineEdit* Editor(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(control);
}

// Pastes over all the control holds, so that every paste brings the whole clipboard.
void PasteOverAll(QWidget* control) {
    if (QLineEdit* editor = Editor(control)) {
        editor->selectAll();
        editor->paste();
    } else {
        auto* result = static_cast<QPlainTextEdit*>(control);
        result->selectAll();
        result->paste();
    }
}

} // namespace

class WindowPasteTest : public window_testing::FreshWindowTest {
    Q_OBJECT

private slots:
    void hugePastesKeepTheWindowAnswering_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"txtDefClans", "txtAttClans", "txtMaxDps", "cboDefRatio", "cboAttRatio", "cboRaceDef",
                                 "cboRaceAtt", "TxtResult"}) {
            QTest::newRow(name) << name;
        }
    }

    // After a paste of 10 MB into any control, every key, paste and command is still answered at once.
    void hugePastesKeepTheWindowAnswering() {
        QFETCH(QString, control);
        QWidget* pastedInto = Find(*calculator_, control.toLatin1().constData());
        // Entries that make a result, won by the side whose race name is pasted, if any.
        const bool defenderWins = control == "cboRaceDef";
        Find<QLineEdit>(*calculator_, "txtMaxDps")->setText("0");
        Find<QLineEdit>(*calculator_, "txtDefClans")->setText(defenderWins ? "5" : "1");
        Find<QLineEdit>(*calculator_, "txtAttClans")->setText(defenderWins ? "1" : "5");
        QApplication::clipboard()->setText(QString(10'000'000, QChar('7')));
        pastedInto->setFocus();
        const std::pair<const char*, std::function<void()>> actions[] = {
            {"a paste", [&] { PasteOverAll(pastedInto); }},
            {"a key", [&] { QTest::keyClick(pastedInto, Qt::Key_5); }},
            {"Run Battle Simulation", [&] { QTest::mouseClick(Find(*calculator_, "cmdResult"), Qt::LeftButton); }},
            {"Calc Att Clans", [&] { QTest::mouseClick(Find(*calculator_, "cmdAttReq"), Qt::LeftButton); }},
            {"leaving the field",
             [&] {
                 pastedInto->setFocus();
                 QTest::keyClick(pastedInto, Qt::Key_Tab);
             }},
        };
        for (const auto& [what, act] : actions) {
            const qint64 taken = ShortestOfThree(calculator_.get(), act);
            QVERIFY2(taken <= kAnswerMs, qPrintable(QString("%1 took %2 ms, the window froze").arg(what).arg(taken)));
        }
    }

    // A paste into the result line keeps what fits; the logic's result for the longest race name stays whole.
    void resultLineKeepsWhatFits() {
        auto* result = Find<QPlainTextEdit>(*calculator_, "TxtResult");
        QCOMPARE(result->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QApplication::clipboard()->setText(QString(100'000, QChar('7')));
        result->setFocus();
        result->paste();
        QCOMPARE(result->toPlainText().size(), 65536);
        // Word wrap of one long run costs time that grows with the square of its length.
        QCOMPARE(result->wordWrapMode(), QTextOption::WrapAnywhere);
        result->paste();
        QCOMPARE(result->toPlainText().size(), 65536);
        // Typed text, a new line and an input method's text keep to the same limit.
        QTest::keyClick(result, Qt::Key_5);
        QTest::keyClick(result, Qt::Key_Return);
        QInputMethodEvent commit;
        commit.setCommitString("xyz");
        QApplication::sendEvent(result, &commit);
        QCOMPARE(result->toPlainText(), QString(65536, QChar('7')));
        QTest::keyClick(result, Qt::Key_Backspace);
        QTest::keyClicks(result, "56");
        QCOMPARE(result->toPlainText(), QString(65535, QChar('7')) + "5");
        // A paste over a selection has the selection's room as well, and an input method's text what room is left.
        QTextCursor lastThree = result->textCursor();
        lastThree.movePosition(QTextCursor::End);
        lastThree.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
        result->setTextCursor(lastThree);
        QApplication::clipboard()->setText("abcdef");
        result->paste();
        QCOMPARE(result->toPlainText(), QString(65533, QChar('7')) + "abc");
        QTest::keyClick(result, Qt::Key_Backspace);
        QInputMethodEvent partlyFitting;
        partlyFitting.setCommitString("xyz");
        QApplication::sendEvent(result, &partlyFitting);
        QCOMPARE(result->toPlainText(), QString(65533, QChar('7')) + "abx");

        auto* race = Find<QComboBox>(*calculator_, "cboRaceAtt");
        QApplication::clipboard()->setText(QString(40'000, QChar('x')));
        race->lineEdit()->selectAll();
        race->lineEdit()->paste();
        QCOMPARE(race->currentText().size(), 32767); // what a line editor holds
        Find<QLineEdit>(*calculator_, "txtDefClans")->setText("1");
        Find<QLineEdit>(*calculator_, "txtAttClans")->setText("5");
        QTest::mouseClick(Find(*calculator_, "cmdResult"), Qt::LeftButton);
        QCOMPARE(result->toPlainText(),
                 "ATTACKING: " + QString(32767, QChar('x')) + " win with  4 clans surviving the battle");
    }
};

QTEST_MAIN(WindowPasteTest)
#include "window_paste_test.moc"
