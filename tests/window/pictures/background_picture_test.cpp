// SPDX-License-Identifier: MIT
// The background's corner decoder against Qt's own decoding of the whole picture: whatever the layout, the
// corner holds exactly the pixels Qt shows there.
#include "window/pictures/background_picture.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <algorithm>

namespace {

const QSize kShown(500, 250);

QByteArray Saved(const QImage& picture) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return buffer.data();
}

QImage Noise(QSize size, QImage::Format format, quint32 seed) {
    QRandomGenerator random(seed);
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            picture.setPixel(x, y, random.generate());
        }
    }
    return picture.convertToFormat(format);
}

QByteArray Headers(QSize size, int bits, quint32 compression, int colours, qsizetype pixelBytes, bool topDown) {
    const int pixelsAt = 14 + 40 + 4 * colours;
    QByteArray bytes(pixelsAt, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(quint32(pixelsAt + pixelBytes), bytes.data() + 2);
    qToLittleEndian<quint32>(quint32(pixelsAt), bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(size.width(), bytes.data() + 18);
    qToLittleEndian<qint32>(topDown ? -size.height() : size.height(), bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(quint16(bits), bytes.data() + 28);
    qToLittleEndian<quint32>(compression, bytes.data() + 30);
    qToLittleEndian<quint32>(quint32(pixelBytes), bytes.data() + 34);
    qToLittleEndian<quint32>(quint32(colours), bytes.data() + 46);
    QRandomGenerator random{static_cast<quint32>(colours)};
    for (int entry = 0; entry < colours; ++entry) {
        qToLittleEndian<quint32>(random.generate() & 0xffffff, bytes.data() + 54 + 4 * entry);
    }
    return bytes;
}

// Uncompressed rows of random bytes, stored top down or bottom up.
QByteArray PlainBitmap(QSize size, int bits, bool topDown) {
    const qsizetype rowBytes = (qsizetype{size.width()} * bits + 31) / 32 * 4;
    QByteArray pixels(rowBytes * size.height(), '\0');
    QRandomGenerator random(quint32(bits * 1000 + size.width()));
    for (char& byte : pixels) {
        byte = char(random.bounded(256));
    }
    const int colours = bits <= 8 ? 1 << bits : 0;
    return Headers(size, bits, 0, colours, pixels.size(), topDown) + pixels;
}

// A bitmap file, and which of its pixels, counted from the top row, the file gives a colour.
struct RunLengthFile {
    QByteArray bytes;
    QImage given;
};

// Runs of every kind, as a valid file holds them: of one colour, of pixels as they stand, jumps and rows ended
// early, and, if asked, an end mark well before the last row.
RunLengthFile RunLengthBitmap(QSize size, int bits, bool endEarly) {
    QRandomGenerator random(quint32(bits * 7 + size.height()));
    const int width = size.width();
    QByteArray pixels;
    const int rows = endEarly ? size.height() / 3 : size.height();
    QImage given(size, QImage::Format_Grayscale8);
    given.fill(0);
    const auto give = [&given, &size](int x, int y, int count) {
        for (int nth = 0; nth < count; ++nth) {
            given.setPixel(x + nth, size.height() - 1 - y, 0xffffffff);
        }
    };
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        while (x < width) {
            const int kind = int(random.bounded(12));
            const int count = std::min(3 + int(random.bounded(60)), width - x);
            if (kind < 6 || count < 3) {
                pixels.append(char(count)).append(char(random.bounded(256)));
                give(x, y, count);
            } else if (kind < 10) {
                give(x, y, count);
                pixels.append('\0').append(char(count));
                const int stored = bits == 4 ? (count + 1) / 2 : count;
                for (int i = 0; i < stored; ++i) {
                    pixels.append(char(random.bounded(256)));
                }
                if (stored % 2 != 0) {
                    pixels.append('\0');
                }
            } else if (kind == 10 && y + 2 < rows) {
                const int up = int(random.bounded(2));
                pixels.append('\0').append('\2').append(char(count)).append(char(up));
                y += up;
            } else {
                break; // the row ends early
            }
            x += count;
        }
        pixels.append('\0').append('\0');
    }
    pixels.append('\0').append('\1');
    return {Headers(size, bits, bits == 4 ? 2 : 1, 1 << bits, pixels.size(), false) + pixels, given};
}

QImage QtDecodes(const QByteArray& bytes) {
    QImage whole = QImage::fromData(bytes, "BMP");
    return whole.copy(QRect(QPoint(0, 0), whole.size().boundedTo(kShown))).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class BackgroundPictureTest : public QObject {
    Q_OBJECT

private slots:
    void cornerIsWhatQtShowsThere_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("given"); // the pixels the file gives a colour, where only those are compared
        for (const QSize size : {QSize(700, 400), QSize(300, 600), QSize(800, 100), QSize(500, 250), QSize(7, 3)}) {
            const QString at = QString("%1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable("1-bit, " + at)) << Saved(Noise(size, QImage::Format_Mono, 1)) << QImage();
            QTest::newRow(qPrintable("8-bit, " + at)) << Saved(Noise(size, QImage::Format_Indexed8, 2)) << QImage();
            QTest::newRow(qPrintable("24-bit, " + at)) << Saved(Noise(size, QImage::Format_RGB32, 3)) << QImage();
            QTest::newRow(qPrintable("32-bit with alpha, " + at))
                << Saved(Noise(size, QImage::Format_ARGB32, 4)) << QImage();
            QTest::newRow(qPrintable("4-bit, " + at)) << PlainBitmap(size, 4, false) << QImage();
            QTest::newRow(qPrintable("16-bit, " + at)) << PlainBitmap(size, 16, false) << QImage();
            QTest::newRow(qPrintable("24-bit top down, " + at)) << PlainBitmap(size, 24, true) << QImage();
            QTest::newRow(qPrintable("8-bit top down, " + at)) << PlainBitmap(size, 8, true) << QImage();
            for (const int bits : {8, 4}) {
                for (const bool early : {false, true}) {
                    const RunLengthFile file = RunLengthBitmap(size, bits, early);
                    const QString name = QString("RLE%1%2, ").arg(bits).arg(early ? " ending early" : "");
                    QTest::newRow(qPrintable(name + at)) << file.bytes << file.given;
                }
            }
        }
    }

    void cornerIsWhatQtShowsThere() {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, given);
        QImage wanted = QtDecodes(bytes);
        QVERIFY(!wanted.isNull());
        QImage got = window::DecodeBackground(bytes, kShown).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(got.size(), wanted.size());
        if (!given.isNull()) {
            // Qt gives the pixels that runs skip no colour of the file's (transparent, or another); here they take
            // the first colour.
            const QRgb first = QImage::fromData(bytes, "BMP").color(0);
            for (int y = 0; y < got.height(); ++y) {
                for (int x = 0; x < got.width(); ++x) {
                    if (given.pixelColor(x, y) == Qt::black) {
                        QCOMPARE(got.pixel(x, y), first);
                        wanted.setPixel(x, y, first);
                    }
                }
            }
        }
        QCOMPARE(got, wanted);
    }

    // A kilobyte that claims 5000 by 5000 pixels costs only the shown corner; one that claims a side past any
    // screen is no background at all.
    void declaredSizeCostsOnlyTheCorner() {
        const QByteArray huge =
            RunLengthBitmap({5000, 5000}, 8, true).bytes.left(14 + 40 + 1024) + QByteArray("\0\1", 2);
        QCOMPARE(window::DecodeBackground(huge, kShown).size(), kShown);
        QByteArray beyond = PlainBitmap({100, 10}, 24, false);
        qToLittleEndian<qint32>(40000, beyond.data() + 18);
        qToLittleEndian<qint32>(1, beyond.data() + 22); // so that the file still holds every row
        QVERIFY(window::DecodeBackground(beyond, kShown).isNull());
    }
};

QTEST_GUILESS_MAIN(BackgroundPictureTest)
#include "background_picture_test.moc"
