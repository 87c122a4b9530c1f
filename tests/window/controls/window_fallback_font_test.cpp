// SPDX-License-Identifier: MIT
// The window on a machine without the design's font (the font system is told to hide Comic Neue): whatever it
// gives instead, no button's or label's text is cut, and the longest result stays whole on its one line.
#include "window/controls/control_font.h"
#include "window_driver.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

using window_testing::Find;

constexpr qreal kDesignPointSize = 9.75;

class WindowFallbackFontTest : public window_testing::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(Open());
        const QFontInfo used(Find(*calculator_, "cmdResult")->font());
        QVERIFY2(!used.family().contains("Comic", Qt::CaseInsensitive), qPrintable(used.family()));
    }

    void fixedTextsFit() { QVERIFY(TextsFit(Find(*calculator_, "cmdResult")->font())); }

    // Drawn no smaller than it must be: one step up, a fixed text would be cut.
    void fontIsTheLargestThatFits() {
        QFont larger = Find(*calculator_, "cmdResult")->font();
        QVERIFY(larger.pointSizeF() < kDesignPointSize);
        larger.setPointSizeF(larger.pointSizeF() + window::kPointSizeStep);
        QVERIFY2(!TextsFit(larger), qPrintable(QString("%1 pt would fit too").arg(larger.pointSizeF())));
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
    // Whether every button's and label's text fits its control's width in the font, a button's clear of its
    // frame.
    bool TextsFit(const QFont& font) const {
        const QFontMetricsF metrics(font);
        const auto buttons = calculator_->findChildren<QPushButton*>();
        const auto labels = calculator_->findChildren<QLabel*>();
        return std::all_of(buttons.begin(), buttons.end(),
                           [&](const QPushButton* button) {
                               return metrics.horizontalAdvance(button->text()) + window::kButtonTextMargin <=
                                      button->width();
                           }) &&
               std::all_of(labels.begin(), labels.end(), [&](const QLabel* label) {
                   return metrics.horizontalAdvance(label->text()) <= label->width();
               });
    }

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
};

QTEST_MAIN(WindowFallbackFontTest)
#include "window_fallback_font_test.moc"
