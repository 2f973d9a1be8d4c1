// SPDX-License-Identifier: LicenseRef-proprietary

// The hand cursor as the X server shows it at a device pixel ratio of 2 (run
// under Xvfb with QT_SCALE_FACTOR=2): its drawing at twice the pixels, the
// hot spot on the fingertip.
#include "look/Look.h"
#include "tests/support/ReadableStrings.h"
#include "ui/MainWindow.h"
#include "widgets/PictureTabBar.h"

#include <QGuiApplication>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <memory>

namespace {

constexpr QSize HandSize{64, 64};
constexpr QPoint Fingertip{12, 0};

struct XDeleter
{
    void operator()(void *data) const { XFree(data); }
};

} // namespace

class tst_X11Cursor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the X11 platform");
        Look::apply();
    }

    void handOverTheTabs()
    {
        MainWindow window;
        window.load();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto *tabs = window.findChild<PictureTabBar *>(QStringLiteral("tabBar"));
        QVERIFY(tabs);
        QCursor::setPos(tabs->mapToGlobal(tabs->tabRect(0).center()));

        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11);
        std::unique_ptr<XFixesCursorImage, XDeleter> shown;
        QTRY_VERIFY((shown.reset(XFixesGetCursorImage(x11->display())),
                     shown && QSize(shown->width, shown->height) == HandSize));
        QCOMPARE(QPoint(shown->xhot, shown->yhot), Fingertip);
    }
};

QTEST_MAIN(tst_X11Cursor)
#include "tst_x11cursor.moc"
