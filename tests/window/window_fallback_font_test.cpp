// SPDX-License-Identifier: MIT
// The window on a machine without the design's font (the font system is told to hide Comic Neue): whatever it
// gives instead, no button's or label's text is cut, and the longest result stays whole on its one line.
#include "window_driver.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using window_testing::Find;

class WindowFallbackFontTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        calculator_ = window_testing::OpenWindow();
        QVERIFY(calculator_ != nullptr);
        const QFontInfo used(Find(*calculator_, "cmdResult")->font());
        QVERIFY2(!used.family().contains("Comic", Qt::CaseInsensitive), qPrintable(used.family()));
    }

    void fixedTextsFit() {
        for (auto* button : calculator_->findChildren<QPushButton*>()) {
            const qreal needed = button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(needed + 8 <= button->width(), qPrintable(button->objectName()));
        }
        for (auto* label : calculator_->findChildren<QLabel*>()) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
    }

    // The most a result says: the longest race's name, the most clans, and the attacker's longer prefix.
    void longestResultStaysOnOneLine() {
        auto* result = Find<QPlainTextEdit>(*calculator_, "TxtResult");
        SetText("cboRaceAtt", "Privateer");
        SetText("txtAttClans", "100000");
        SetText("txtDefClans", "1");
        QTest::mouseClick(Find(*calculator_, "cmdResult"), Qt::LeftButton);
        QCOMPARE(result->toPlainText(), QString("ATTACKING: Privateer win with  99998 clans surviving the battle"));
        QTRY_COMPARE(result->document()->firstBlock().layout()->lineCount(), 1);
        QVERIFY(result->document()->size().width() <= result->viewport()->width());
    }

private:
    void SetText(const char* name, const QString& text) {
        QWidget* control = Find(*calculator_, name);
        auto* field = qobject_cast<QLineEdit*>(control);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            field = combo->lineEdit();
        }
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    std::unique_ptr<window::ZiZore> calculator_;
};

QTEST_MAIN(WindowFallbackFontTest)
#include "window_fallback_font_test.moc"
