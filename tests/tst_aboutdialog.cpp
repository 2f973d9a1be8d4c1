#include "DropDownList.h"
#include "Fonts.h"
#include "Form1.h"
#include "FormAbout.h"
#include "Label.h"
#include "PictureBox.h"
#include "TextBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

// Every link the window opens lands here instead of in a browser.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

namespace {

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QString Disclaimer = QStringLiteral(
    "Рассчет производится по таблице целительницы Тавелы. Автор программы представляет лишь "
    "програмную реализацию таблицы и не несет ответственности за достоверность предсказания!");

struct About
{
    About()
    {
        about = new FormAbout(&owner);
        about->Load();
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
    }

    Label *mail(int index) const
    {
        return about->findChild<Label *>(QStringLiteral("Mail%1").arg(index));
    }
    PictureBox *picture(const char *name) const
    {
        return about->findChild<PictureBox *>(QLatin1String(name));
    }
    bool okShows(const char *store) const
    {
        return picture("Image5")->picture().cacheKey() == picture(store)->picture().cacheKey();
    }
    QPoint centreOf(const QWidget *control) const
    {
        return control->mapTo(about, control->rect().center());
    }
    QWindow *window() const { return about->windowHandle(); }

    // Qt drops a move to where the pointer already is: nudge each one.
    void moveTo(QPoint at)
    {
        static int nudge = 0;
        QTest::mouseMove(window(), at + QPoint(1 + nudge++ % 3, 0));
    }
    void moveOnto(const QWidget *control) { moveTo(centreOf(control)); }
    void moveOverBackground() { moveTo({300, 150}); }

    // "blue", "blue underlined", "red underlined", ...
    static QString lookOf(const Label *link)
    {
        const QColor color = link->foreColor();
        QString look = color == Blue  ? QStringLiteral("blue")
                       : color == Red ? QStringLiteral("red")
                       : color == link->palette().color(QPalette::Highlight)
                           ? QStringLiteral("highlight")
                           : color.name();
        if (link->isUnderlined())
            look += QStringLiteral(" underlined");
        return look;
    }
    QString looks() const { return lookOf(mail(0)) + QStringLiteral(" | ") + lookOf(mail(1)); }

    QWidget owner;
    FormAbout *about = nullptr;
};

// Runs the check once the About window that the action opens is up, then
// closes it the way the check leaves to `close`.
void whileOpen(const std::function<void()> &action,
               const std::function<void(FormAbout *)> &check)
{
    QTimer::singleShot(0, qApp, [check] {
        auto *about = qobject_cast<FormAbout *>(QApplication::activeModalWidget());
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        const QPointer<FormAbout> still = about; // the check may close it
        check(about);
        if (still)
            still->close();
    });
    action();
}

} // namespace

class tst_FormAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Fonts::load();
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_urls, "open");
    }
    void init() { m_urls.opened.clear(); }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void opensWithTheStoredLook()
    {
        About w;
        QCOMPARE(w.about->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(w.about->size(), QSize(359, 315));
        QCOMPARE(w.looks(), QStringLiteral("blue underlined | blue underlined"));
        for (int index : {0, 1}) {
            QVERIFY(w.mail(index)->font().bold());
            QVERIFY(w.mail(index)->isTransparent());
            QCOMPARE(w.mail(index)->cursor().hotSpot(), QPoint(6, 0));
        }
        QCOMPARE(w.mail(0)->toolTip(), QStringLiteral("Электронный ящик автора"));
        QCOMPARE(w.mail(1)->toolTip(), QStringLiteral("Сайт автора"));
        QVERIFY(w.okShows("Image8"));
        QCOMPARE(w.about->findChild<Label *>(QStringLiteral("Label3"))->caption(),
                 QStringLiteral("1.0.5"));
        QCOMPARE(w.about->findChild<TextBox *>(QStringLiteral("Text1"))->text(), Disclaimer);

        w.moveOverBackground();
        QCOMPARE(w.looks(), QStringLiteral("blue | blue"));
    }

    void hoverSwapsBetweenTheLinks()
    {
        About w;
        w.moveOnto(w.mail(1));
        QCOMPARE(w.looks(), QStringLiteral("blue | red underlined"));
        w.moveOnto(w.mail(0));
        QCOMPARE(w.looks(), QStringLiteral("red underlined | blue"));
        // Leaving onto another control keeps the hover.
        w.moveOnto(w.about->findChild<QWidget *>(QStringLiteral("Label12")));
        QCOMPARE(w.looks(), QStringLiteral("red underlined | blue"));
        w.moveOverBackground();
        QCOMPARE(w.looks(), QStringLiteral("blue | blue"));
    }

    void anyButtonOpensOnce_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QUrl>("target");
        const QUrl mail(QStringLiteral("mailto:author@example.org"));
        const QUrl site(QStringLiteral("https://lunaro.example.org"));
        QTest::newRow("e-mail, left") << 0 << Qt::LeftButton << mail;
        QTest::newRow("e-mail, right") << 0 << Qt::RightButton << mail;
        QTest::newRow("site, left") << 1 << Qt::LeftButton << site;
        QTest::newRow("site, middle") << 1 << Qt::MiddleButton << site;
    }

    void anyButtonOpensOnce()
    {
        QFETCH(int, index);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QUrl, target);
        About w;
        w.moveOnto(w.mail(index));
        const QPoint at = w.centreOf(w.mail(index)) + QPoint(1, 1);
        QTest::mousePress(w.window(), button, {}, at);
        QCOMPARE(About::lookOf(w.mail(index)), QStringLiteral("highlight underlined"));
        QVERIFY(w.mail(index)->isUnderlined());
        QCOMPARE(m_urls.opened, QList<QUrl>{target});

        // Released on the link: both idle all the same.
        QTest::mouseRelease(w.window(), button, {}, at);
        QCOMPARE(w.looks(), QStringLiteral("blue | blue"));
        QCOMPARE(m_urls.opened.size(), 1);
    }

    void eachPressOpensAgain()
    {
        About w;
        const QPoint at = w.centreOf(w.mail(1));
        QTest::mouseClick(w.window(), Qt::LeftButton, {}, at);
        QTest::mouseClick(w.window(), Qt::LeftButton, {}, at + QPoint(2, 0));
        QCOMPARE(m_urls.opened.size(), 2);
    }

    // With no handler the offscreen platform cannot open anything: nothing
    // is said and the window goes on.
    void anUnopenableTargetChangesNothing()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        About w;
        const QPoint at = w.centreOf(w.mail(0));
        QTest::mouseClick(w.window(), Qt::LeftButton, {}, at);
        QCOMPARE(w.looks(), QStringLiteral("blue | blue"));
        QVERIFY(w.about->isVisible());
        w.moveOnto(w.mail(0));
        QCOMPARE(w.looks(), QStringLiteral("red underlined | blue"));
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_urls, "open");
    }

    void okFaces_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("face");
        QTest::newRow("hover") << QStringList{"move"} << QByteArray("Image7");
        QTest::newRow("pressed, right") << QStringList{"move", "press"} << QByteArray("Image6");
        QTest::newRow("released") << QStringList{"move", "press", "release"}
                                  << QByteArray("Image8");
        QTest::newRow("held and moved") << QStringList{"press", "move"} << QByteArray("Image7");
        QTest::newRow("then the background")
            << QStringList{"move", "background"} << QByteArray("Image8");
    }

    void okFaces()
    {
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, face);
        About w;
        const QWidget *ok = w.picture("Image5");
        for (const QString &step : steps) {
            if (step == QLatin1String("move"))
                w.moveOnto(ok);
            else if (step == QLatin1String("background"))
                w.moveOverBackground();
            else if (step == QLatin1String("press"))
                QTest::mousePress(w.window(), Qt::RightButton, {}, w.centreOf(ok));
            else
                QTest::mouseRelease(w.window(), Qt::RightButton, {}, w.centreOf(ok));
        }
        QVERIFY(w.okShows(face.constData()));
    }

    // From a link straight onto the background: the links go idle first,
    // then the Ok face goes back.
    void backgroundResetsLinksThenOk()
    {
        About w;
        w.moveOnto(w.picture("Image5"));
        w.moveOnto(w.mail(1));
        QVERIFY(w.okShows("Image7"));
        w.moveOverBackground();
        QCOMPARE(w.looks(), QStringLiteral("blue | blue"));
        QVERIFY(w.okShows("Image8"));
    }

    void typingChangesNothing()
    {
        About w;
        auto *text = w.about->findChild<TextBox *>(QStringLiteral("Text1"));
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("abc"));
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->text(), Disclaimer);
        text->selectAll();
        QCOMPARE(text->textCursor().selectedText(), Disclaimer);
    }

    // Opened from the main window: modal, built afresh, and gone after each
    // way of closing it.
    void closingUnloads_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ok") << "ok";
        QTest::newRow("close box") << "close";
    }

    void closingUnloads()
    {
        QFETCH(QString, how);
        Form1 form;
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *about5 = form.findChild<PictureBox *>(QStringLiteral("Image5"));
        const QPoint aboutButton = about5->geometry().center();

        for (int opening = 0; opening < 2; ++opening) {
            QPointer<FormAbout> seen;
            whileOpen([&] { QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, aboutButton); },
                      [&](FormAbout *about) {
                          seen = about;
                          QCOMPARE(about->parentWidget(), &form);
                          QCOMPARE(about->findChild<Label *>(QStringLiteral("Label3"))->caption(),
                                   QStringLiteral("1.0.5"));
                          QCOMPARE(about->findChild<TextBox *>(QStringLiteral("Text1"))->text(),
                                   Disclaimer);
                          QCOMPARE(About::lookOf(about->findChild<Label *>(QStringLiteral("Mail0"))),
                                   QStringLiteral("blue underlined"));
                          if (how == QLatin1String("ok")) {
                              auto *ok = about->findChild<PictureBox *>(QStringLiteral("Image5"));
                              QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {},
                                                ok->geometry().center());
                          }
                      });
            QVERIFY(seen.isNull());
            QVERIFY(!QApplication::activeModalWidget());
            QCOMPARE(about5->picture().cacheKey(),
                     form.findChild<PictureBox *>(QStringLiteral("Image8"))->picture().cacheKey());
        }
    }

    void mainWindowIgnoresClicksWhileOpen()
    {
        Form1 form;
        form.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *result = form.findChild<Label *>(QStringLiteral("Label4"));
        auto *ages = form.findChild<DropDownList *>(QStringLiteral("Combo2"));
        const QPoint aboutButton =
            form.findChild<PictureBox *>(QStringLiteral("Image5"))->geometry().center();
        const QPoint calculate =
            form.findChild<PictureBox *>(QStringLiteral("Image1"))->geometry().center();
        const QPoint secondTab =
            form.findChild<PictureBox *>(QStringLiteral("Image18"))->geometry().center();

        whileOpen([&] { QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, aboutButton); },
                  [&](FormAbout *) {
                      QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, calculate);
                      QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, secondTab);
                      QTest::keyClick(form.windowHandle(), Qt::Key_Down);
                  });
        QCOMPARE(result->caption(), QStringLiteral("НЕ ОПРЕДЕЛЕН"));
        QCOMPARE(form.property("ActiveTab").value<short>(), short(0));
        QCOMPARE(ages->listIndex(), 0);

        // and listens again once it has closed
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, calculate + QPoint(1, 0));
        QCOMPARE(result->caption(), QStringLiteral("ДЕВОЧКА"));
    }

private:
    UrlSink m_urls;
};

QTEST_MAIN(tst_FormAbout)
#include "tst_formabout.moc"
