// SPDX-License-Identifier: MIT
#include "window/pictures/built_in_picture.h"
#include "window_driver.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using window_testing::Find;

namespace {

// Checks the calculator window's look against literal values: its frame and client area, the
// built-in pictures, each control and the menus. initTestCase opens one window, and the later
// slots share it and only read it, so they do not depend on each other's order. The controls and
// menus are table driven: a _data slot tags each row with an object name, and the matching slot
// looks that object up by the current tag and compares it column by column.
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
// Both race boxes are compared with this list as a whole, so the order of the eleven names counts
// as much as their spelling.
const QStringList kRaces = {"Fed",     "Lizard", "Birdmen", "Fascist", "Privateer", "Cyborg",
                            "Crystal", "Empire", "Robot",   "Rebel",   "Colonial"};

// Anything but a combo box gives an empty list, so controls() can compare items for every row
// without asking its kind.
QStringList ItemsOf(QWidget* widget) {
    QStringList items;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int index = 0; index < combo->count(); ++index) {
            items << combo->itemText(index);
        }
    }
    return items;
}

} // namespace

class WindowLooksTest : public window_testing::WindowTest {
    Q_OBJECT

private slots:
    // Qt Test runs no further slot when this one fails, so the others use calculator_ without
    // checking that it opened.
    void initTestCase() { QVERIFY(Open()); }

    void window() {
        QCOMPARE(calculator_->windowTitle(), QString("STQY Mirebolt"));
        // Measured on the central widget, so the menu bar's height, which varies with font and
        // platform, does not enter into it.
        QCOMPARE(calculator_->centralWidget()->size(), QSize(500, 250));
        // QRect::bottom() is the last row inside the rectangle, hence the added 1: a menu bar 22
        // rows high from row 0 has its bottom at 21, and the content must start at 22.
        QCOMPARE(calculator_->centralWidget()->geometry().top(), calculator_->menuBar()->geometry().bottom() + 1);
        // Equal limits are what keep the window from being resized.
        QCOMPARE(calculator_->minimumSize(), calculator_->maximumSize());
        QVERIFY(!calculator_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(calculator_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(calculator_->centralWidget()->palette().color(QPalette::Window), QColor(Qt::black));
        QVERIFY(!calculator_->windowIcon().isNull());
        // An icon may hand back a smaller pixmap than was asked for but does not enlarge one, so
        // an exact size shows that it holds a picture of at least 32 by 32.
        QCOMPARE(calculator_->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    }

    // The built-in picture fills the client area exactly, drawn from its top left corner.
    void builtInPicture() {
        // grab() draws the child controls too, so the points compared below have to miss them.
        const QImage drawn = calculator_->centralWidget()->grab(QRect(0, 0, 500, 250)).toImage();
        const QImage picture(":/background.bmp");
        QCOMPARE(picture.size(), QSize(500, 250));
        QVERIFY(picture.colorCount() <= 16);
        // A corner no control covers shows the picture's own pixels, unscaled.
        for (const QPoint point : {QPoint(2, 2), QPoint(490, 90), QPoint(250, 245), QPoint(10, 200)}) {
            // By the rectangles in controls_data, x 10 is left of the first control at 24, x 490
            // is past the result field's edge at 24 + 448 = 472, and y 245 is below the buttons,
            // which end at 224 + 19 = 243.
            QCOMPARE(drawn.pixelColor(point), picture.pixelColor(point));
        }
    }

    // The program reads its own pictures without the general image reader; they must come out the same.
    void builtInPicturesDecodeLikeTheImageReader() {
        for (const char* resource : {":/background.bmp", ":/icon.bmp"}) {
            const QImage ours = window::BuiltInPicture(resource);
            QVERIFY(!ours.isNull());
            // Images in different formats compare unequal whatever their pixels, so the reference
            // is converted first; this also holds BuiltInPicture to Format_RGB32.
            QCOMPARE(ours, QImage(resource).convertToFormat(QImage::Format_RGB32));
        }
        QCOMPARE(window::BuiltInPicture(":/icon.bmp").size(), QSize(32, 32));
        // An unknown resource name must come back as a null image.
        QVERIFY(window::BuiltInPicture(":/no such picture").isNull());
    }

    // The column types must match the QFETCH types in controls() exactly, which is why the
    // alignment travels as a plain int.
    void controls_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<int>("alignment");

        const int centred = Qt::AlignCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        // Stands in the rows whose kind has no alignment check in controls().
        const int none = 0;
        // Captions and fields overlap on purpose of the expected layout: this one covers rows 7 to
        // 26, while the box below it starts at row 23.
        QTest::newRow("Label1") << "QLabel" << QRect(24, 7, 133, 20) << "Defending Race" << kRed << QStringList() << ""
                                << centred;
        // The opening text is a prompt that is not among the items, which is possible because the
        // box is editable.
        QTest::newRow("cboRaceDef") << "QComboBox" << QRect(24, 23, 157, 27) << "Defending Race" << kRed << kRaces
                                    << "Defending race" << none;
        QTest::newRow("Label3") << "QLabel" << QRect(195, 7, 50, 20) << "Ratio" << kRed << QStringList() << ""
                                << centred;
        QTest::newRow("cboDefRatio") << "QComboBox" << QRect(195, 23, 58, 27) << "1" << kRed
                                     << QStringList{"1", "5", "10"} << "Hconfig defense ratio" << none;
        QTest::newRow("Label5") << "QLabel" << QRect(264, 7, 100, 20) << "No. of Clans" << kRed << QStringList() << ""
                                << centred;
        QTest::newRow("txtDefClans") << "QLineEdit" << QRect(264, 23, 100, 27) << "0" << kRed << QStringList()
                                     << "No. of defending clans" << right;
        QTest::newRow("Label7") << "QLabel" << QRect(371, 7, 67, 20) << "Max DPs" << kRed << QStringList() << ""
                                << centred;
        QTest::newRow("txtMaxDps") << "QLineEdit" << QRect(371, 23, 67, 27) << "0" << kRed << QStringList()
                                   << "Max no. of Defense Posts" << right;
        QTest::newRow("Label2") << "QLabel" << QRect(24, 63, 133, 20) << "Attacking Race" << kYellow << QStringList()
                                << "" << centred;
        QTest::newRow("cboRaceAtt") << "QComboBox" << QRect(24, 80, 157, 27) << "Attacking Race" << kYellow << kRaces
                                    << "Attacking race" << none;
        QTest::newRow("Label4") << "QLabel" << QRect(195, 63, 50, 20) << "Ratio" << kYellow << QStringList() << ""
                                << centred;
        QTest::newRow("cboAttRatio") << "QComboBox" << QRect(195, 80, 58, 27) << "1" << kYellow
                                     << QStringList{"1", "15", "30"} << "Hconfig attack ratio" << none;
        QTest::newRow("Label6") << "QLabel" << QRect(264, 63, 100, 20) << "No. of Clans" << kYellow << QStringList()
                                << "" << centred;
        // One pixel higher than the boxes beside it, at 79 and not 80; geometry is compared
        // exactly, so the difference counts.
        QTest::newRow("txtAttClans") << "QLineEdit" << QRect(264, 79, 100, 27) << "0" << kYellow << QStringList()
                                     << "No. of attacking clans" << right;
        QTest::newRow("TxtResult") << "QPlainTextEdit" << QRect(24, 120, 448, 27) << "" << kGreen << QStringList()
                                   << "Result/Message Display" << none;
        // An invalid colour makes controls() skip the palette checks, so the buttons' colours are
        // left open.
        QTest::newRow("cmdAttReq") << "QPushButton" << QRect(24, 224, 121, 19) << "Calc Att Clans" << QColor()
                                   << QStringList() << "Calculates required attacking clans to win" << none;
        QTest::newRow("cmdResult") << "QPushButton" << QRect(192, 224, 160, 19) << "Run Battle Simulation" << QColor()
                                   << QStringList() << "Run the battle simulation" << none;
        QTest::newRow("cmdExit") << "QPushButton" << QRect(408, 224, 67, 19) << "Exit" << QColor() << QStringList()
                                 << "Exit MRB immediately!" << none;
    }

    void controls() {
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(QStringList, items);
        QFETCH(QString, toolTip);
        QFETCH(int, alignment);

        QWidget* control = Find(*calculator_, QTest::currentDataTag());
        QVERIFY(control != nullptr);
        // inherits() accepts subclasses as well, and the message gives the actual class when the
        // kind is wrong.
        QVERIFY2(control->inherits(kind.toLatin1().constData()), control->metaObject()->className());
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(window_testing::ControlText(control), text);
        QCOMPARE(ItemsOf(control), items);
        QCOMPARE(control->toolTip(), toolTip);
        QVERIFY(!control->accessibleName().isEmpty());
        // The design's font, or the free look-alike where the machine lacks it, and really that face.
        QVERIFY(QStringList({"Comic Sans MS", "Comic Neue"}).contains(control->font().family()));
        // QFont gives the family asked for and QFontInfo the one found for it, so a silent
        // substitution shows up as a difference.
        QCOMPARE(QFontInfo(control->font()).family(), control->font().family());
        QCOMPARE(control->font().pointSizeF(), 9.75);
        QVERIFY(control->font().bold());
        if (colour.isValid()) {
            // Labels paint WindowText on Window, while line edits, combo boxes and the result
            // field paint Text on Base, so both roles follow the kind.
            const QPalette::ColorRole role = kind == "QLabel" ? QPalette::WindowText : QPalette::Text;
            QCOMPARE(control->palette().color(role), colour);
            QCOMPARE(control->palette().color(kind == "QLabel" ? QPalette::Window : QPalette::Base), QColor(Qt::black));
        }
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(static_cast<int>(label->alignment()), alignment);
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
        if (auto* field = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(static_cast<int>(field->alignment()), alignment);
        }
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QVERIFY(combo->isEditable());
        }
    }

    // Every field can be told apart by a screen reader.
    void accessibleNamesAreDistinct() {
        QStringList names;
        for (const char* name : {"cboRaceDef", "cboDefRatio", "txtDefClans", "txtMaxDps", "cboRaceAtt", "cboAttRatio",
                                 "txtAttClans", "TxtResult"}) {
            names << Find(*calculator_, name)->accessibleName();
        }
        // Two fields sharing a name would leave fewer than eight here. The visible captions could
        // not serve, since "Ratio" and "No. of Clans" each appear twice.
        names.removeDuplicates();
        QCOMPARE(names.size(), 8);
    }

    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        // The doubled backslash is a single one in the menu text, and the ampersand marks the
        // mnemonic letter.
        QTest::newRow("Background_Toggle") << "File"
                                           << "&Background On\\Off" << QKeySequence("Ctrl+B");
        QTest::newRow("Exit") << "File"
                              << "&Exit" << QKeySequence("Ctrl+E");
        QTest::newRow("Howto") << "Help"
                               << "How to use the MRB" << QKeySequence("Ctrl+H");
        QTest::newRow("About") << "Help"
                               << "&About" << QKeySequence("Ctrl+A");
    }

    void menus() {
        QFETCH(QString, menu);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        auto* action = calculator_->findChild<QAction*>(QTest::currentDataTag());
        QVERIFY(action != nullptr);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), shortcut);
        // The menu's object name and its title are expected to be the same word, so one column
        // serves for both the lookup and the title check.
        auto* owner = calculator_->menuBar()->findChild<QMenu*>(menu);
        QVERIFY(owner != nullptr);
        QCOMPARE(owner->title(), menu);
        QVERIFY(owner->actions().contains(action));
    }

    void menuOrder() {
        const QList<QAction*> titles = calculator_->menuBar()->actions();
        // A failed comparison leaves the slot, so the indexing below stays in range.
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0]->text(), QString("File"));
        QCOMPARE(titles[1]->text(), QString("Help"));
    }
};

QTEST_MAIN(WindowLooksTest)
#include "window_looks_test.moc"
