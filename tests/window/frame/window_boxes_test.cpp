// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtEndian>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using window_testing::AnswerBox;
using window_testing::Find;
using window_testing::ShownBox;

namespace {

const QString kMissingText = "File not found : MRB_Bck1.bmp\nThe background file must be in same path as MRB!\n";

QString BesideTheProgram() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("MRB_Bck1.bmp");
}

enum class Unusable {
    CutBitmap,
    CutRle8,
    CutRle4,
    CutPng,
    WholePng,
    CutJpeg,
    CutXbm,
    WholeJpeg,
    HugeClaim,
#ifndef _WIN32 // files no Windows folder holds
    Pipe,
    EndlessDevice,
#endif
    TooLarge,
    Folder
};

// A 500 by 250 picture of one colour, in a format Qt writes.
QByteArray FilledPicture(const char* format) {
    QImage picture(500, 250, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return buffer.data();
}

QByteArray WholeBitmap() {
    return FilledPicture("BMP");
}

// A 500 by 250 bitmap of one colour, run-length encoded with 8 or 4 bits a pixel: Qt writes no such bitmaps.
QByteArray RunLengthBitmap(int bits, QColor colour) {
    constexpr int kWidth = 500;
    constexpr int kHeight = 250;
    QByteArray pixels;
    for (int row = 0; row < kHeight; ++row) {
        for (int run = 0; run < 2; ++run) {
            pixels.append(char(kWidth / 2)).append(char(bits == 4 ? 0x11 : 0x01)); // pixels of colour 1
        }
        pixels.append(2, '\0'); // end of the row
    }
    pixels.append('\0').append('\1'); // end of the picture
    const int colours = 1 << bits;
    const int pixelsAt = 14 + 40 + colours * 4;
    QByteArray bytes(pixelsAt, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(quint32(pixelsAt + pixels.size()), bytes.data() + 2);
    qToLittleEndian<quint32>(quint32(pixelsAt), bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(kWidth, bytes.data() + 18);
    qToLittleEndian<qint32>(kHeight, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(quint16(bits), bytes.data() + 28);
    qToLittleEndian<quint32>(bits == 4 ? 2 : 1, bytes.data() + 30); // RLE4 or RLE8
    qToLittleEndian<quint32>(quint32(pixels.size()), bytes.data() + 34);
    qToLittleEndian<quint32>(quint32(colours), bytes.data() + 46);
    const int entry = 14 + 40 + 4; // colour 1, as blue, green, red
    bytes[entry] = char(colour.blue());
    bytes[entry + 1] = char(colour.green());
    bytes[entry + 2] = char(colour.red());
    return bytes + pixels;
}

// Puts a picture of one colour where the background file belongs.
bool SaveFilledPicture(QSize size, QColor colour, const char* format = "BMP") {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(BesideTheProgram(), format);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The first half of a picture's bytes where the background file belongs.
bool WriteFirstHalf(const QString& path, const QByteArray& whole) {
    return !whole.isEmpty() && WriteFile(path, whole.left(whole.size() / 2));
}

// Puts something that is no usable picture where the background file belongs.
bool MakeUnusable(Unusable kind, const QString& path) {
    switch (kind) {
    case Unusable::CutBitmap:
        return WriteFirstHalf(path, WholeBitmap());
    case Unusable::CutRle8:
    case Unusable::CutRle4:
        return WriteFirstHalf(path, RunLengthBitmap(kind == Unusable::CutRle4 ? 4 : 8, QColor(10, 200, 30)));
    case Unusable::CutPng:
        return WriteFirstHalf(path, FilledPicture("PNG"));
    case Unusable::CutJpeg:
        return WriteFirstHalf(path, FilledPicture("JPG"));
    case Unusable::CutXbm:
        return WriteFirstHalf(path, FilledPicture("XBM"));
    case Unusable::WholeJpeg:
    case Unusable::WholePng: {
        const QByteArray whole = FilledPicture(kind == Unusable::WholePng ? "PNG" : "JPG");
        return !whole.isEmpty() && WriteFile(path, whole);
    }
    case Unusable::HugeClaim: {
        QByteArray claim = WholeBitmap().left(4096);
        qToLittleEndian<qint32>(5000, claim.data() + 18);
        qToLittleEndian<qint32>(5000, claim.data() + 22);
        return WriteFile(path, claim);
    }
#ifndef _WIN32
    case Unusable::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Unusable::EndlessDevice:
        return QFile::link("/dev/zero", path);
#endif
    case Unusable::TooLarge: {
        QFile file(path);
        return WriteFile(path, WholeBitmap()) && file.resize(qint64{65} * 1024 * 1024); // sparse, so cheap
    }
    case Unusable::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

#ifdef _WIN32
bool RunsUnderWine() {
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}
#endif

// A file refused before it is read gets its message at once; one the window waited for until its read gave up
// would have been taken for a file system that stalled, and the window says so in its log.
void FailOnAStalledRead() {
    QTest::failOnWarning(QRegularExpression("^The background file was not read within"));
}

QColor DrawnAt(const window::ZiZore& calculator, QPoint point) {
    return calculator.centralWidget()->grab(QRect(point, QSize(1, 1))).toImage().pixelColor(0, 0);
}

} // namespace

class WindowBoxesTest : public window_testing::FreshWindowTest {
    Q_OBJECT

private slots:
    void init() {
        QFile::remove(BesideTheProgram());
        QDir().rmdir(BesideTheProgram());
        FreshWindowTest::init();
    }
    void cleanup() {
        FreshWindowTest::cleanup();
        QFile::remove(BesideTheProgram());
        QDir().rmdir(BesideTheProgram());
    }

    void guide() {
        ShownBox shown;
        QVERIFY(AnswerBox([&] { calculator_->findChild<QAction*>("Howto")->trigger(); }, shown));
        QCOMPARE(shown.title, QString("How to use Mirebolt v2.2..."));
        QVERIFY(shown.text.startsWith("\nYou can enter data in any order you like, but for\nbest results"));
        QVERIFY(shown.text.endsWith("\nCopy the result to clipboard for pasting elsewhere"));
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
        QCOMPARE(calculator_->Tag(), std::string("1"));
        QCOMPARE(Find<QPlainTextEdit>(*calculator_, "TxtResult")->toPlainText(), QString());
        // Once the box is closed the same input reaches the window again.
        QWidget* run = Find(*calculator_, "cmdResult");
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
        for (int round = 0; round < 2; ++round) {
            ShownBox shown;
            QVERIFY(AnswerBox([&] { toggle->trigger(); }, shown));
            QCOMPARE(shown.text, kMissingText);
            QCOMPARE(shown.title, QString("**Deferred Error **"));
            QCOMPARE(shown.icon, QMessageBox::Information);
            QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(Qt::black));
            QVERIFY(!AnswerBox([&] { toggle->trigger(); }, shown));
        }
    }

    // The file is found beside the program whatever the working directory.
    void backgroundFromTheFileBesideTheProgram() {
        QVERIFY(SaveFilledPicture({500, 250}, QColor(10, 200, 30)));
        QTemporaryDir elsewhere;
        const QString home = QDir::currentPath();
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
        damaged.write(QByteArray("BM") + QByteArray(300, '\x7f'));
        damaged.close();
        QAction* toggle = calculator_->findChild<QAction*>("Background_Toggle");
        toggle->trigger();
        ShownBox shown;
        QVERIFY(AnswerBox([&] { toggle->trigger(); }, shown));
        QCOMPARE(shown.text, kMissingText);
        QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(Qt::black));
    }

    // Only a whole picture in a regular file of a picture's size is shown; anything else gets the message, and
    // nothing freezes the window on the way.
    void unusableFilesGetTheMessage_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("bitmap cut to its first half") << int(Unusable::CutBitmap);
        QTest::newRow("RLE8 bitmap cut to its first half") << int(Unusable::CutRle8);
        QTest::newRow("RLE4 bitmap cut to its first half") << int(Unusable::CutRle4);
        QTest::newRow("PNG cut to its first half") << int(Unusable::CutPng);
        QTest::newRow("JPEG cut to its first half") << int(Unusable::CutJpeg);
        QTest::newRow("XBM cut to its first half") << int(Unusable::CutXbm);
        // Only bitmaps are taken, even whole pictures of other formats.
        QTest::newRow("whole JPEG") << int(Unusable::WholeJpeg);
        QTest::newRow("whole PNG") << int(Unusable::WholePng);
        QTest::newRow("header claims 5000 by 5000 in 4 KB") << int(Unusable::HugeClaim);
#ifndef _WIN32
        QTest::newRow("named pipe") << int(Unusable::Pipe);
        QTest::newRow("link to a device that never ends") << int(Unusable::EndlessDevice);
#endif
        QTest::newRow("file past 64 MiB") << int(Unusable::TooLarge);
        QTest::newRow("folder") << int(Unusable::Folder);
    }

    void unusableFilesGetTheMessage() {
        QFETCH(int, kind);
        const bool jpeg = kind == int(Unusable::CutJpeg) || kind == int(Unusable::WholeJpeg);
        if (jpeg && !QImageWriter::supportedImageFormats().contains("jpg")) {
            QSKIP("this build of the toolkit has no JPEG support (the Windows one leaves it out), so the test cannot "
                  "write a JPEG; nor could the program read one");
        }
        QVERIFY(MakeUnusable(static_cast<Unusable>(kind), BesideTheProgram()));
        FailOnAStalledRead();
        QAction* toggle = calculator_->findChild<QAction*>("Background_Toggle");
        toggle->trigger();
        ShownBox shown;
        QVERIFY(AnswerBox([&] { toggle->trigger(); }, shown));
        QCOMPARE(shown.text, kMissingText);
        QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(Qt::black));
#ifndef _WIN32
        if (static_cast<Unusable>(kind) == Unusable::Pipe) {
            // Nobody holds the pipe open to read from it, so a writer cannot open it: the program never opened it.
            const int writer = ::open(QFile::encodeName(BesideTheProgram()).constData(), O_WRONLY | O_NONBLOCK);
            const int error = errno;
            if (writer >= 0) {
                ::close(writer);
            }
            QVERIFY2(writer < 0 && error == ENXIO, "the program opened the pipe in the picture's place");
        }
#endif
    }

#ifdef _WIN32
    // Another program may hold the file open: to read it, sharing reads, as a picture viewer holds it, it serves;
    // held by one that may write it, kept to itself or locked whole, it gets the message at once, as a missing file
    // does: what a writer holds may be half written.
    void heldFiles_data() {
        QTest::addColumn<DWORD>("access");
        QTest::addColumn<DWORD>("sharing");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("serves");
        constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
        QTest::newRow("read, shared for reading") << DWORD{GENERIC_READ} << DWORD{FILE_SHARE_READ} << false << true;
        QTest::newRow("written, shared for reading") << kReadWrite << DWORD{FILE_SHARE_READ} << false << false;
        QTest::newRow("shared with no one") << kReadWrite << DWORD{0} << false << false;
        QTest::newRow("locked whole") << kReadWrite << DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE} << true << false;
    }

    void heldFiles() {
        QFETCH(DWORD, access);
        QFETCH(DWORD, sharing);
        QFETCH(bool, locked);
        QFETCH(bool, serves);
        if (locked && RunsUnderWine()) {
            QSKIP("Wine does not hold a read to another's lock on the file, as Windows does");
        }
        QVERIFY(WriteFile(BesideTheProgram(), WholeBitmap()));
        const HANDLE held = ::CreateFileW(reinterpret_cast<const wchar_t*>(BesideTheProgram().utf16()), access, sharing,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        const auto release = qScopeGuard([held] { ::CloseHandle(held); });
        OVERLAPPED whole{};
        QVERIFY(!locked || ::LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));
        FailOnAStalledRead();
        QAction* toggle = calculator_->findChild<QAction*>("Background_Toggle");
        toggle->trigger();
        ShownBox shown;
        QCOMPARE(AnswerBox([&] { toggle->trigger(); }, shown), !serves);
        if (serves) {
            QVERIFY(DrawnAt(*calculator_, {480, 200}) != QColor(Qt::black));
        } else {
            QCOMPARE(shown.text, kMissingText);
        }
    }
#endif

    // Whole run-length encoded bitmaps serve: the cut ones above are refused for being cut.
    void runLengthBitmapsServe_data() {
        QTest::addColumn<int>("bits");
        QTest::newRow("RLE8") << 8;
        QTest::newRow("RLE4") << 4;
    }

    void runLengthBitmapsServe() {
        QFETCH(int, bits);
        QVERIFY(WriteFile(BesideTheProgram(), RunLengthBitmap(bits, QColor(200, 10, 30))));
        QAction* toggle = calculator_->findChild<QAction*>("Background_Toggle");
        toggle->trigger();
        ShownBox shown;
        QVERIFY(!AnswerBox([&] { toggle->trigger(); }, shown));
        QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(200, 10, 30));
    }

    // A picture smaller than the window is drawn from the top left corner, with black beyond it.
    void smallerPictureLeavesBlackBeyondIt() {
        QVERIFY(SaveFilledPicture({490, 150}, QColor(10, 200, 30)));
        QAction* toggle = calculator_->findChild<QAction*>("Background_Toggle");
        toggle->trigger();
        toggle->trigger();
        QCOMPARE(DrawnAt(*calculator_, {480, 140}), QColor(10, 200, 30));
        QCOMPARE(DrawnAt(*calculator_, {495, 140}), QColor(Qt::black));
        QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(Qt::black));
    }

    // Every switch-on reads the file afresh, even when it changed to the same size and time.
    void changedFileShowsAsItIsNow() {
        QVERIFY(SaveFilledPicture({500, 250}, QColor(10, 200, 30)));
        const QDateTime written = QFileInfo(BesideTheProgram()).lastModified();
        QAction* toggle = calculator_->findChild<QAction*>("Background_Toggle");
        toggle->trigger();
        toggle->trigger();
        QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(10, 200, 30));
        toggle->trigger();
        QVERIFY(SaveFilledPicture({500, 250}, QColor(30, 10, 200)));
        QFile changed(BesideTheProgram());
        QVERIFY(changed.open(QIODevice::ReadWrite));
        QVERIFY(changed.setFileTime(written, QFileDevice::FileModificationTime));
        changed.close();
        toggle->trigger();
        QCOMPARE(DrawnAt(*calculator_, {480, 200}), QColor(30, 10, 200));
    }

    // The build puts the delivered picture beside the program, as an install does.
    void pictureIsDeliveredBesideTheProgram() {
        const QImage delivered(QDir(MIREBOLT_PROGRAM_DIR).filePath("MRB_Bck1.bmp"));
        QCOMPARE(delivered.size(), QSize(500, 250));
        QVERIFY(delivered.colorCount() <= 16);
    }

    // Closing the window by its title bar, or pressing Exit, ends the event loop and with it the program.
    void closingEndsTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("title bar") << "close";
        QTest::newRow("Exit button") << "cmdExit";
    }

    void closingEndsTheProgram() {
        QFETCH(QString, how);
        bool ended = false;
        QTimer::singleShot(0, [&] {
            if (how == "close") {
                calculator_->close();
            } else {
                QTest::mouseClick(Find(*calculator_, "cmdExit"), Qt::LeftButton);
            }
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(10000);
        ended = QApplication::exec() == 0;
        QVERIFY(ended);
        QVERIFY(!calculator_->isVisible());
    }
};

QTEST_MAIN(WindowBoxesTest)
#include "window_boxes_test.moc"
