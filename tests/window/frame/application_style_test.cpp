// SPDX-License-Identifier: MIT
#include "window/frame/application_style.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

// Installs the application style once, then squeezes a menu bar until its extension button shows,
// and compares that button's icon at two sizes with the one a newly made Fusion style supplies.
class ApplicationStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::UseApplicationStyle(); }

    // The extension button's picture is made late, once the button shows: it is still Fusion's own.
    void aMenuBarTooNarrowShowsFusionsExtensionPicture() {
        QMenuBar bar;
        for (const char* title : {"&File", "&Edit", "&View", "&Tools", "&Help"}) {
            bar.addMenu(QString::fromLatin1(title));
        }
        // Too narrow for five titles, so the bar has to bring up its extension button.
        bar.resize(60, bar.sizeHint().height());
        bar.show();
        auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension != nullptr);
        QTRY_VERIFY(extension->isVisible());

        // The factory hands over ownership, so this reference style is freed here, apart from the
        // application's own.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        for (const int side : {16, 32}) {
            const QImage shown = extension->icon().pixmap(side, side).toImage();
            QVERIFY(!shown.isNull());
            QCOMPARE(shown, expected.pixmap(side, side).toImage());
        }
    }
};

QTEST_MAIN(ApplicationStyleTest)
#include "application_style_test.moc"
