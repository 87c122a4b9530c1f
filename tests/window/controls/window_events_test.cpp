// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <clocale>
#include <locale>

using window_testing::Find;
using window_testing::FocusName;

namespace {

// A locale that writes a decimal comma, by the name the platform's C library knows it by.
#ifdef _WIN32
constexpr const char* kGermanLocale = "German_Germany.1252";
#else
constexpr const char* kGermanLocale = "de_DE.UTF-8";
#endif

QString FieldText(const window::ZiZore& calculator, const char* name) {
    return window_testing::ControlText(Find(calculator, name));
}

// Empties a field as a player would: select it all and press Delete, which types no character.
void Empty(QWidget* field) {
    field->setFocus();
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (edit == nullptr) {
        edit = static_cast<QComboBox*>(field)->lineEdit();
    }
    edit->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
}

// The C++ library's own way of writing numbers with a decimal comma.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

} // namespace

class WindowEventsTest : public window_testing::FreshWindowTest {
    Q_OBJECT

private slots:
    void opensWithTheFocusInTheDefenceRatio() { QCOMPARE(FocusName(), QString("cboDefRatio")); }

    void tabWalksTheFocusOrder() {
        const QStringList order = {"cboAttRatio", "txtDefClans", "txtAttClans", "txtMaxDps", "cmdExit",    "cboRaceAtt",
                                   "cboRaceDef",  "cmdResult",   "TxtResult",   "cmdAttReq", "cboDefRatio"};
        for (const QString& next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(FocusName(), next);
        }
        for (qsizetype index = order.size() - 2; index >= 0; --index) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(FocusName(), order[index]);
        }
    }

    // Each field is left on the way, so leaving the defending clans at 0 sets the posts to 0.
    void fiveTabsLeaveEveryField() {
        Find<QLineEdit>(*calculator_, "txtMaxDps")->setText("7");
        Empty(Find(*calculator_, "cboAttRatio"));
        Find(*calculator_, "cboDefRatio")->setFocus();
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(FocusName(), QString("cmdExit"));
        QCOMPARE(FieldText(*calculator_, "txtMaxDps"), QString("0"));
        QCOMPARE(FieldText(*calculator_, "cboAttRatio"), QString("1"));
    }

    void keysAreFiltered_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("digits and letters") << "txtDefClans"
                                            << ""
                                            << "1a2b3"
                                            << "123";
        QTest::newRow("six characters at most") << "txtAttClans"
                                                << ""
                                                << "12345678"
                                                << "123456";
        QTest::newRow("posts at 366") << "txtMaxDps"
                                      << "366"
                                      << "1"
                                      << "366";
        QTest::newRow("ratio of two digits") << "cboAttRatio"
                                             << ""
                                             << "155"
                                             << "15";
        QTest::newRow("punctuation") << "cboDefRatio"
                                     << ""
                                     << "-.,5"
                                     << "5";
    }

    void keysAreFiltered() {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QWidget* control = Find(*calculator_, field.toLatin1().constData());
        Empty(control);
        QTest::keyClicks(control, before);
        QTest::keyClicks(control, typed);
        QCOMPARE(FieldText(*calculator_, field.toLatin1().constData()), after);
    }

    // Backspace is swallowed like a letter; Delete types nothing and edits as usual.
    void backspaceIsSwallowed() {
        QWidget* clans = Find(*calculator_, "txtDefClans");
        clans->setFocus();
        QTest::keyClick(clans, Qt::Key_End);
        QTest::keyClick(clans, Qt::Key_Backspace);
        QCOMPARE(FieldText(*calculator_, "txtDefClans"), QString("0"));
        QTest::keyClick(clans, Qt::Key_Home);
        QTest::keyClick(clans, Qt::Key_Delete);
        QCOMPARE(FieldText(*calculator_, "txtDefClans"), QString(""));
    }

    // Whether a key types is judged by the key: X11 gives Delete the text "\x7f", and Delete still deletes. A key
    // that carries several characters has each judged on its own.
    void keysAreJudgedByTheKey() {
        auto* clans = Find<QLineEdit>(*calculator_, "txtDefClans");
        clans->setFocus();
        clans->setText("12");
        clans->setCursorPosition(0);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(clans, &del);
        QCOMPARE(clans->text(), QString("2"));
        QKeyEvent several(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5-9e9x"));
        QApplication::sendEvent(clans, &several);
        QCOMPARE(clans->text(), QString("5992"));
    }

    // The whole text counts against the length, even when all of it is selected.
    void fullFieldTakesNoCharacterEvenWhenSelected() {
        auto* ratio = Find<QComboBox>(*calculator_, "cboDefRatio");
        ratio->setEditText("10");
        ratio->setFocus();
        ratio->lineEdit()->selectAll();
        QTest::keyClick(ratio, Qt::Key_5);
        QCOMPARE(ratio->currentText(), QString("10"));
    }

    // Each character of an input method's commit is judged on its own, as if typed alone.
    void composedTextIsTypedCharacterByCharacter() {
        QWidget* clans = Find(*calculator_, "txtDefClans");
        Empty(clans);
        for (const QString& commit : {QString("7"), QString("x"), QString("8-9e9x"), QString("12345")}) {
            QInputMethodEvent event;
            event.setCommitString(commit);
            QApplication::sendEvent(clans, &event);
        }
        QCOMPARE(FieldText(*calculator_, "txtDefClans"), QString("789912"));
    }

    // With the attack ratio emptied and 0 typed, the click runs the leave rule first, then the search.
    void leaveRunsBeforeAMouseClick() {
        Find<QLineEdit>(*calculator_, "txtDefClans")->setText("100");
        QWidget* ratio = Find(*calculator_, "cboAttRatio");
        Empty(ratio);
        QTest::keyClick(ratio, Qt::Key_0);
        QTest::mouseClick(Find(*calculator_, "cmdAttReq"), Qt::LeftButton);
        QCOMPARE(FieldText(*calculator_, "cboAttRatio"), QString("1"));
        QCOMPARE(FieldText(*calculator_, "txtAttClans"), QString("101"));
    }

    // Shift+Tab takes the focus from the defence ratio to "Calc Att Clans", and Space presses it.
    void leaveRunsBeforeAKeyboardPress() {
        Find<QLineEdit>(*calculator_, "txtDefClans")->setText("100");
        QWidget* ratio = Find(*calculator_, "cboDefRatio");
        Empty(ratio);
        QTest::keyClick(ratio, Qt::Key_0);
        QTest::keyClick(ratio, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(FocusName(), QString("cmdAttReq"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(FieldText(*calculator_, "cboDefRatio"), QString("1"));
        QCOMPARE(FieldText(*calculator_, "txtAttClans"), QString("101"));
    }

    // Return in the result line starts a new line of its text and runs no handler.
    void returnInTheResultLineRunsNothing() {
        auto* result = Find<QPlainTextEdit>(*calculator_, "TxtResult");
        QSignalSpy runs(Find<QPushButton>(*calculator_, "cmdResult"), &QPushButton::clicked);
        result->setFocus();
        QTest::keyClick(result, Qt::Key_Return);
        QCOMPARE(result->toPlainText(), QString("\n"));
        QCOMPARE(runs.count(), 0);
        QCOMPARE(FieldText(*calculator_, "txtAttClans"), QString("0"));
        QCOMPARE(FocusName(), QString("TxtResult"));
    }

    // Another window taking the focus is no leave: the clans keep what was typed until the field is left here.
    void focusInAnotherWindowLeavesNoField() {
        QWidget* clans = Find(*calculator_, "txtDefClans");
        Empty(clans);
        QTest::keyClicks(clans, "999999");
        QLineEdit other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(FieldText(*calculator_, "txtDefClans"), QString("999999"));
        QCOMPARE(FieldText(*calculator_, "txtMaxDps"), QString("0"));
        calculator_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(calculator_.get()));
        QCOMPARE(FocusName(), QString("txtDefClans"));
        QTest::keyClick(clans, Qt::Key_Tab);
        QCOMPARE(FieldText(*calculator_, "txtDefClans"), QString("100000"));
        QCOMPARE(FieldText(*calculator_, "txtMaxDps"), QString("366"));
    }

    // A locale that writes a comma for the decimal point changes nothing: fields read and write with a point.
    void commaDecimalLocaleStillUsesAPoint() {
        QVERIFY2(std::setlocale(LC_ALL, kGermanLocale) != nullptr, "the test's German locale is not built");
        std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto* clans = Find<QLineEdit>(*calculator_, "txtDefClans");
        clans->setText("12.5"); // as pasted
        clans->setFocus();
        QTest::keyClick(clans, Qt::Key_Tab);
        const QString posts = FieldText(*calculator_, "txtMaxDps");
        clans->setText("1");
        Find<QComboBox>(*calculator_, "cboAttRatio")->setEditText("1.25");
        QTest::mouseClick(Find(*calculator_, "cmdAttReq"), Qt::LeftButton);
        const QString attackers = FieldText(*calculator_, "txtAttClans");
        window_testing::PinLocale();
        QCOMPARE(posts, QString("12.5"));
        QCOMPARE(attackers, QString("3")); // 1.25 read as 1 would need 2
    }

    void enterPressesNoButton() {
        auto* run = Find<QPushButton>(*calculator_, "cmdResult");
        QSignalSpy clicks(run, &QPushButton::clicked);
        run->setFocus();
        QTest::keyClick(run, Qt::Key_Return);
        QTest::keyClick(run, Qt::Key_Enter);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(FieldText(*calculator_, "TxtResult"), QString(""));
    }

    void runBattleSimulationShowsTheResult() {
        Find<QComboBox>(*calculator_, "cboRaceDef")->setEditText("Fed");
        Find<QLineEdit>(*calculator_, "txtMaxDps")->setText("10");
        Find<QLineEdit>(*calculator_, "txtDefClans")->setText("60");
        Find<QLineEdit>(*calculator_, "txtAttClans")->setText("50");
        QTest::mouseClick(Find(*calculator_, "cmdResult"), Qt::LeftButton);
        auto* result = Find<QPlainTextEdit>(*calculator_, "TxtResult");
        QCOMPARE(result->toPlainText(), QString("DEFENDING: Fed win with  26 clans surviving the battle"));
        QCOMPARE(result->palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    // Choosing from the list by keyboard or mouse fills in the ratio; typing a name and Return choose nothing.
    void raceIsChosenOnlyFromTheList() {
        auto* race = Find<QComboBox>(*calculator_, "cboRaceAtt");
        auto* ratio = Find<QComboBox>(*calculator_, "cboAttRatio");
        Empty(race);
        QTest::keyClicks(race, "Fa");
        QCOMPARE(race->currentText(), QString("Fa"));
        QTest::keyClicks(race, "scist");
        QTest::keyClick(race, Qt::Key_Return);
        QCOMPARE(race->currentText(), QString("Fascist"));
        QCOMPARE(race->count(), 11);
        QCOMPARE(ratio->currentText(), QString("1"));

        race->setCurrentIndex(0);
        QTest::keyClick(race, Qt::Key_Down); // Lizard
        QCOMPARE(ratio->currentText(), QString("30"));

        race->showPopup();
        QAbstractItemView* list = race->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QModelIndex fascist = list->model()->index(3, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(fascist).center());
        QTRY_COMPARE(ratio->currentText(), QString("15"));
        QCOMPARE(race->currentText(), QString("Fascist"));
    }

    // Text the logic writes raises no handler: a race written in does not change the ratio, clans written in
    // do not move the posts.
    void writtenTextRaisesNoHandler() {
        calculator_->SetText(form::Control::cboRaceDef, "Lizard");
        calculator_->SetText(form::Control::txtDefClans, "54");
        QCOMPARE(FieldText(*calculator_, "cboDefRatio"), QString("1"));
        QCOMPARE(FieldText(*calculator_, "txtMaxDps"), QString("0"));
    }

    // The menu shortcuts win over the editors' own keys, wherever the focus is.
    void shortcutsWorkInsideFields_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("numeric field") << "txtDefClans";
        QTest::newRow("ratio text part") << "cboAttRatio";
        QTest::newRow("race text part") << "cboRaceDef";
        QTest::newRow("result box") << "TxtResult";
    }

    void shortcutsWorkInsideFields() {
        QFETCH(QString, field);
        QWidget* control = Find(*calculator_, field.toLatin1().constData());
        control->setFocus();
        QTest::keyClick(control, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(calculator_->Tag(), std::string("0"));
        QCOMPARE(FocusName(), field);

        for (const Qt::Key key : {Qt::Key_H, Qt::Key_A}) {
            window_testing::ShownBox shown;
            QVERIFY(window_testing::AnswerBox([&] { QTest::keyClick(control, key, Qt::ControlModifier); }, shown));
        }
        QTest::keyClick(control, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!calculator_->isVisible());
    }

    // The guide opens without leaving the field, so the posts follow new clans only once it is left.
    void menuChoiceLeavesNoField() {
        QWidget* clans = Find(*calculator_, "txtDefClans");
        Empty(clans);
        QTest::keyClicks(clans, "54");
        window_testing::ShownBox shown;
        QVERIFY(window_testing::AnswerBox([&] { QTest::keyClick(clans, Qt::Key_H, Qt::ControlModifier); }, shown));
        QCOMPARE(FieldText(*calculator_, "txtMaxDps"), QString("0"));
        QCOMPARE(FocusName(), QString("txtDefClans"));
        QTest::keyClick(clans, Qt::Key_Tab);
        QCOMPARE(FieldText(*calculator_, "txtMaxDps"), QString("52"));
    }

    void backToNormalTakesTheOwnSize_data() {
        QTest::addColumn<Qt::WindowState>("enlarged");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    // A window manager may leave the window at its enlarged size when it restores it: the window is told of the
    // normal state alone, with no new size.
    void backToNormalTakesTheOwnSize() {
        if (QGuiApplication::platformName() == QLatin1String("windows")) {
            QSKIP("Windows keeps a window of fixed size at its size, maximised or not");
        }
        QFETCH(Qt::WindowState, enlarged);
        const QSize own = calculator_->size();
        calculator_->setWindowState(enlarged);
        QTRY_VERIFY(calculator_->width() > own.width() && calculator_->height() > own.height());
        calculator_->overrideWindowState(Qt::WindowNoState);
        QTRY_COMPARE(calculator_->size(), own);
    }
};

QTEST_MAIN(WindowEventsTest)
#include "window_events_test.moc"
