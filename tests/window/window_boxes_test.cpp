/*
 * Drives the real window through its message boxes, its background toggle and its two ways of
 * closing. Each test gets its own window from init(), and both init() and cleanup() delete the
 * bitmap beside the test program, so a picture written by one test can't reach the next. Actions
 * that may raise a box are triggered inside AnswerBox, which clicks the box away and leaves what
 * it showed in a ShownBox for the comparisons that follow. The background tests judge the outcome
 * by grabbing single pixels of the painted window.
 */
#include "window_driver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using window_testing::AnswerBox;
using window_testing::Find;
using window_testing::ShownBox;

namespace {

const QString kMissingText = "File not found : MRB_Bck1.bmp\nThe background file must be in same path as MRB!\n";

// Worked out at each call because the directory is known once the application object exists, which
// is later than the constants of this namespace are initialised.
QString BesideTheProgram() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("MRB_Bck1.bmp");
}

// The grab paints child controls too, so the point must lie clear of them. At 15 twips a pixel the
// Exit button ends at x = 475 and starts at y = 224, and the result line ends at y = 147, so (480,
// 200) shows bare background.
QColor DrawnAt(const window::ZiZore& calculator, QPoint point) {
    return calculator.centralWidget()->grab(QRect(point, QSize(1, 1))).toImage().pixelColor(0, 0);
}

} // namespace

class WindowBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Done before the window opens, so that a file left by an interrupted run can't influence
        // it.
        QFile::remove(BesideTheProgram());
        calculator_ = window_testing::OpenWindow();
        QVERIFY(calculator_ != nullptr);
    }
    void cleanup() {
        // Qt Test runs cleanup after a failed test as well, so the window and the bitmap go even
        // when a check returned early.
        calculator_.reset();
        QFile::remove(BesideTheProgram());
    }

    void guide() {
        ShownBox shown;
        QVERIFY(AnswerBox([&] { calculator_->findChild<QAction*>("Howto")->trigger(); }, shown));
        QCOMPARE(shown.title, QString("How to use Mirebolt v2.2..."));
        QVERIFY(shown.text.startsWith("\nYou can enter data in any order you like, but for\nbest results"));
        QVERIFY(shown.text.endsWith("\nCopy the result to clipboard for pasting elsewhere"));
        // Pins the line structure without repeating the whole text: the fifteen breaks include the
        // one that opens it.
        QCOMPARE(shown.text.count('\n'), 15);
        QCOMPARE(shown.icon, QMessageBox::Information);
        QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void about() {
        ShownBox shown;
        QVERIFY(AnswerBox([&] { calculator_->findChild<QAction*>("About")->trigger(); }, shown));
        QCOMPARE(shown.title, QString("About Mirebolt v2.2..."));
        QVERIFY(shown.text.endsWith("\nAny comments, bugs reports to the above email"));
        QCOMPARE(shown.icon, QMessageBox::Information);
    }

    // While a box is open the window takes no input, its shortcuts and buttons included.
    void openBoxHoldsTheWindow() {
        ShownBox shown;
        QVERIFY(AnswerBox([&] { calculator_->findChild<QAction*>("About")->trigger(); }, shown,
                          [&] {
                              // Through the window system, as a player's input arrives, so that the modal box can hold
                              // it.
                              QWidget* run = Find(*calculator_, "cmdResult");
                              QWindow* window = calculator_->windowHandle();
                              QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
                              QTest::mouseClick(window, Qt::LeftButton, {},
                                                run->mapTo(calculator_.get(), run->rect().center()));
                          }));
        // Had the shortcut got through, the tag would now be "0", and the click would have put a
        // message in the result line.
        QCOMPARE(calculator_->Tag(), std::string("1"));
        QCOMPARE(Find<QPlainTextEdit>(*calculator_, "TxtResult")->toPlainText(), QString());
        // Once the box is closed the same input reaches the window again.
        QWidget* run = Find(*calculator_, "cmdResult");
        // This half is the control: without it, the checks above would also pass if the key and
        // the click had no effect at all.
        QTest::keyClick(calculator_->windowHandle(), Qt::Key_B, Qt::ControlModifier);
        QTest::mouseClick(calculator_->windowHandle(), Qt::LeftButton, {},
                          run->mapTo(calculator_.get(), run->rect().center()));
        QCOMPARE(calculator_->Tag(), std::string("0"));
        QCOMPARE(Find<QPlainTextEdit>(*calculator_, "TxtResult")->toPlainText(),
                 QString("Complete all entries to get a result!"));
    }

    // Without the file: off, then the message and an empty background, then nothing, then the message again.
    void backgroundWithoutTheFile() {
        QAction* toggle = calculator_->findChild<QAction*>("Background_Toggle");
        const QImage builtIn(":/background.bmp");
        QCOMPARE(DrawnAt(*calculator_, {2, 2}), builtIn.pixelColor(2, 2));
        toggle->trigger();
        QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(Qt::black));
        // The toggle is off at the start of each round: the first trigger turns it on and brings
        // the message, the last turns it off again. The second round shows that the message isn't
        // limited to the first attempt.
        for (int round = 0; round < 2; ++round) {
            ShownBox shown;
            QVERIFY(AnswerBox([&] { toggle->trigger(); }, shown));
            QCOMPARE(shown.text, kMissingText);
            QCOMPARE(shown.title, QString("**Deferred Error **"));
            QCOMPARE(shown.icon, QMessageBox::Information);
            QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(Qt::black));
            // AnswerBox returns false when no box came up, so this asserts that switching off is
            // silent.
            QVERIFY(!AnswerBox([&] { toggle->trigger(); }, shown));
        }
    }

    // The file is found beside the program whatever the working directory.
    void backgroundFromTheFileBesideTheProgram() {
        QImage picture(500, 250, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        // The window is already open here, so the test passes only if the file is looked up when
        // the background is switched on again.
        QVERIFY(picture.save(BesideTheProgram(), "BMP"));
        QTemporaryDir elsewhere;
        const QString home = QDir::currentPath();
        // The new directory is empty, so a lookup relative to the working directory would find
        // nothing and bring up the message. The setting belongs to the whole process, hence the
        // way back kept in home.
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        QAction* toggle = calculator_->findChild<QAction*>("Background_Toggle");
        toggle->trigger();
        ShownBox shown;
        QVERIFY(!AnswerBox([&] { toggle->trigger(); }, shown));
        QVERIFY(QDir::setCurrent(home));
        QCOMPARE(calculator_->Tag(), std::string("1"));
        QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(10, 200, 30));
    }

    void damagedFileCountsAsMissing() {
        QFile damaged(BesideTheProgram());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // The signature is right and 302 bytes are enough for a header, but the pixel offset reads
        // as 0x7f7f7f7f, far past the end. A check of the first two letters alone would take this
        // for a picture.
        damaged.write(QByteArray("BM") + QByteArray(300, '\x7f'));
        damaged.close();
        QAction* toggle = calculator_->findChild<QAction*>("Background_Toggle");
        toggle->trigger();
        ShownBox shown;
        QVERIFY(AnswerBox([&] { toggle->trigger(); }, shown));
        QCOMPARE(shown.text, kMissingText);
        QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(Qt::black));
    }

    // The build puts the delivered picture beside the program, as an install does.
    void pictureIsDeliveredBesideTheProgram() {
        // Reads from the directory the build names, since init() has just removed any copy beside
        // the test itself.
        const QImage delivered(QDir(MIREBOLT_PROGRAM_DIR).filePath("MRB_Bck1.bmp"));
        // An image that failed to load is 0 by 0, so a missing file fails here.
        QCOMPARE(delivered.size(), QSize(500, 250));
        QVERIFY(delivered.colorCount() <= 16);
    }

    // Closing the window by its title bar, or pressing Exit, ends the event loop and with it the program.
    void closingEndsTheProgram_data() {
        // The test below runs once for each row, with a new window each time.
        QTest::addColumn<QString>("how");
        QTest::newRow("title bar") << "close";
        QTest::newRow("Exit button") << "cmdExit";
    }

    void closingEndsTheProgram() {
        QFETCH(QString, how);
        bool ended = false;
        // Fires once exec() is running, because closing the window earlier would leave no event
        // loop to end.
        QTimer::singleShot(0, [&] {
            if (how == "close") {
                calculator_->close();
            } else {
                QTest::mouseClick(Find(*calculator_, "cmdExit"), Qt::LeftButton);
            }
        });
        // Turns a hang into a failure: after ten seconds exec() returns 1, and ended stays false.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(10000);
        ended = QApplication::exec() == 0;
        QVERIFY(ended);
        QVERIFY(!calculator_->isVisible());
    }

private:
    std::unique_ptr<window::ZiZore> calculator_;
};

QTEST_MAIN(WindowBoxesTest)
#include "window_boxes_test.moc"
