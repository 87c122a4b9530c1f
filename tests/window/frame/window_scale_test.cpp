// SPDX-License-Identifier: MIT
// The window at a scale between whole numbers (QT_SCALE_FACTOR=1.5, as a desktop at 144 dots per inch gives):
// the result line's frame is drawn on all four sides, as it is at 1 and 2.
#include "window_driver.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using window_testing::Find;

namespace {

const QColor kFrame(93, 93, 93); // the editors' grey frame

// How much of one side's outer band, two device pixels deep, shows the frame's colour.
double FramedShare(const QImage& shot, const std::function<QPoint(int along, int depth)>& at, int length) {
    int framed = 0;
    for (int along = 0; along < length; ++along) {
        for (int depth = 0; depth < 2; ++depth) {
            if (shot.pixelColor(at(along, depth)) == kFrame) {
                ++framed;
                break;
            }
        }
    }
    return static_cast<double>(framed) / length;
}

} // namespace

class WindowScaleTest : public window_testing::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(Open());
        QCOMPARE(calculator_->devicePixelRatio(), 1.5);
    }

    void resultFrameIsWhole() {
        auto* result = Find<QPlainTextEdit>(*calculator_, "TxtResult");
        const QImage shot = result->grab().toImage();
        const int width = shot.width();
        const int height = shot.height();
        // Corners are left out: a frame's corner pixels may be drawn either way.
        const int inner = height - 4;
        const int across = width - 4;
        QVERIFY(FramedShare(
                    shot, [](int along, int depth) { return QPoint(depth, along + 2); }, inner) > 0.9);
        QVERIFY(FramedShare(
                    shot, [&](int along, int depth) { return QPoint(width - 1 - depth, along + 2); }, inner) > 0.9);
        QVERIFY(FramedShare(
                    shot, [](int along, int depth) { return QPoint(along + 2, depth); }, across) > 0.9);
        QVERIFY(FramedShare(
                    shot, [&](int along, int depth) { return QPoint(along + 2, height - 1 - depth); }, across) > 0.9);
    }
};

// The scale is set before the toolkit starts, by the test itself: Wine hands a Windows program none of the QT_
// variables of its environment.
QTEST_MAIN_WRAPPER(WindowScaleTest, qputenv("QT_SCALE_FACTOR", "1.5"); QTEST_MAIN_SETUP())
#include "window_scale_test.moc"
