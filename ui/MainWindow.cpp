#include "ui/MainWindow.h"

#include "ui/AboutDialog.h"
#include "widgets/Backdrop.h"
#include "chart/Chart.h"
#include "look/Cursors.h"
#include "widgets/DropDownList.h"
#include "widgets/EtchedPanel.h"
#include "widgets/FilledRect.h"
#include "look/Fonts.h"
#include "widgets/Label.h"
#include "look/LazyIconEngine.h"
#include "widgets/Panel.h"
#include "widgets/PictureButton.h"
#include "widgets/PictureTab.h"
#include "widgets/PictureTabBar.h"
#include "look/Pictures.h"
#include "widgets/TextBox.h"
#include "widgets/Twips.h"
#include "BuildConfig.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

namespace {

constexpr QSize ClientSize{Twips::toPixels(6000), Twips::toPixels(4455)};
constexpr QColor FrameBlue{145, 200, 255};
constexpr qreal InputPointSize = 9;

constexpr int SexTabIndex = 0;
constexpr int MonthsTabIndex = 1;

const QString MonthCaption = QStringLiteral("Месяц зачатия:");
const QString WantedSexCaption = QStringLiteral("Желаемый пол:");
const QString SexResultCaption = QStringLiteral("Пол ребенка:");
const QString NoResult = QStringLiteral("НЕ ОПРЕДЕЛЕН");
const QString GirlResult = QStringLiteral("ДЕВОЧКА");
const QString BoyResult = QStringLiteral("МАЛЬЧИК");
const QString MonthListResult = QStringLiteral("Месяцы в списке ->");
const QString BoyEntry = QStringLiteral("Мальчик");
const QString GirlEntry = QStringLiteral("Девочка");

QString art(const char *file)
{
    return QStringLiteral(":/art/") + QLatin1String(file);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_resultPictures{LazyPicture(art("result-unknown.gif")),
                       LazyPicture(art("result-girl.gif")), LazyPicture(art("result-boy.gif"))}
{
    setObjectName(QStringLiteral("MainWindow"));
    setFixedSize(ClientSize);
    setFont(Fonts::tahoma());
    setWindowIcon(QIcon(new LazyIconEngine(art("lunaro.ico"))));
    createControls();
    createShortcuts();
}

Label *MainWindow::createCaption(const QRect &place, const QString &text, const char *name)
{
    auto *caption = new Label(text, m_inputPanel);
    caption->setObjectName(QLatin1String(name));
    caption->setGeometry(place);
    caption->setFont(Fonts::tahoma(InputPointSize));
    return caption;
}

DropDownList *MainWindow::createList(const QRect &place, const char *name)
{
    auto *list = new DropDownList(m_inputPanel);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(place);
    list->setFont(Fonts::tahoma(InputPointSize));
    connect(list, &DropDownList::chosen, this, &MainWindow::resetResult);
    return list;
}

// Children created later lie on top, so each container's controls are made
// from the bottom of the stack up.
void MainWindow::createControls()
{
    m_page = new Backdrop(Pictures::load(art("main-banner.jpg"), devicePixelRatioF()), this);
    m_page->setObjectName(QStringLiteral("page"));
    setCentralWidget(m_page);
    connect(m_page, &Backdrop::pointerMoved, this, &MainWindow::resetButtons);

    m_aboutButton = new PictureButton(QStringLiteral("О программе"),
                                      PictureButton::Faces::named(art("about-button")),
                                      PictureButton::Face::Normal, m_page);
    m_aboutButton->setObjectName(QStringLiteral("aboutButton"));
    m_aboutButton->move(Twips::rect(180, 3990, 1470, 360).topLeft());
    connect(m_aboutButton, &PictureButton::clicked, this, &MainWindow::showAbout);

    // Calculate stays lit after a release: the pointer is still on it.
    m_calculateButton = new PictureButton(QStringLiteral("Рассчитать"),
                                          PictureButton::Faces::named(art("calculate-button")),
                                          PictureButton::Face::Hover, m_page);
    m_calculateButton->setObjectName(QStringLiteral("calculateButton"));
    m_calculateButton->move(Twips::rect(4305, 3990, 1470, 360).topLeft());
    connect(m_calculateButton, &PictureButton::clicked, this, &MainWindow::calculate);

    m_inputFrame = new FilledRect(m_page);
    m_inputFrame->setObjectName(QStringLiteral("inputFrame"));
    m_inputFrame->setGeometry(Twips::rect(60, 1920, 5850, 1950));
    m_inputFrame->setColors(FrameBlue, FrameBlue);

    m_tabBar = new PictureTabBar(m_page);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    m_tabBar->addTab(QStringLiteral("Пол ребенка"), art("sex-tab-open.gif"),
                     art("sex-tab-closed.gif"));
    m_tabBar->addTab(QStringLiteral("Месяц зачатия"), art("months-tab-open.gif"),
                     art("months-tab-closed.gif"));
    m_tabBar->tab(SexTabIndex)->setObjectName(QStringLiteral("sexTab"));
    m_tabBar->tab(MonthsTabIndex)->setObjectName(QStringLiteral("monthsTab"));
    m_tabBar->setGeometry(QRect(Twips::rect(60, 1575, 1935, 345).topLeft(),
                                Twips::rect(60, 1575, 2 * 1935, 345).size()));
    m_tabBar->setCursor(Cursors::fromFile(art("hand.cur"), devicePixelRatioF()));
    connect(m_tabBar, &PictureTabBar::currentChanged, this, &MainWindow::openTabAt);

    m_bannerRule = new EtchedPanel(m_page);
    m_bannerRule->setObjectName(QStringLiteral("bannerRule"));
    m_bannerRule->setGeometry(Twips::rect(-30, 1485, 6225, 30));

    m_inputPanel = new Panel(m_page);
    m_inputPanel->setObjectName(QStringLiteral("inputPanel"));
    m_inputPanel->setGeometry(Twips::rect(90, 1950, 5790, 1890));

    m_choiceCaption = createCaption(Twips::rect(135, 255, 1650, 240), MonthCaption,
                                    "choiceCaption");
    m_ageCaption = createCaption(Twips::rect(135, 735, 2415, 510),
                                 QStringLiteral("Количество ПОЛНЫХ лет матери в момент зачатия:"),
                                 "ageCaption");
    m_resultPicture = createCaption(Twips::rect(4125, 195, 1500, 1500), QString(),
                                    "resultPicture");
    m_resultCaption = createCaption(Twips::rect(150, 1485, 1680, 240), SexResultCaption,
                                    "resultCaption");
    m_resultLabel = createCaption(Twips::rect(1575, 1485, 1800, 270), NoResult, "resultLabel");

    m_choiceList = createList(Twips::rect(1605, 210, 2085, 330), "choiceList");
    m_ageList = createList(Twips::rect(2610, 795, 1080, 330), "ageList");
    m_choiceCaption->setBuddy(m_choiceList);
    m_ageCaption->setBuddy(m_ageList);

    m_resultRule = new EtchedPanel(m_inputPanel);
    m_resultRule->setObjectName(QStringLiteral("resultRule"));
    m_resultRule->setGeometry(Twips::rect(120, 1335, 3645, 30));

    m_monthsText = new TextBox(m_inputPanel);
    m_monthsText->setObjectName(QStringLiteral("monthsText"));
    m_monthsText->setGeometry(Twips::rect(4140, 210, 1470, 1470));
    m_monthsText->setFrameShape(QFrame::NoFrame);
    m_monthsText->hide();
    // Named as the caption beside it reads while it is shown; not its buddy,
    // which would point a screen reader at it while it is hidden.
    m_monthsText->setAccessibleName(MonthCaption);

    // The open tab is the tab bar's only stop.
    setTabOrder(m_tabBar->tab(SexTabIndex), m_tabBar->tab(MonthsTabIndex));
    setTabOrder(m_tabBar->tab(MonthsTabIndex), m_choiceList);
    setTabOrder(m_choiceList, m_ageList);
    setTabOrder(m_ageList, m_monthsText);
    setTabOrder(m_monthsText, m_calculateButton);
    setTabOrder(m_calculateButton, m_aboutButton);
}

// As in any tabbed window, from wherever the focus is.
void MainWindow::createShortcuts()
{
    const auto bind = [this](QKeyCombination keys, void (PictureTabBar::*open)()) {
        auto *shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, m_tabBar, open);
    };
    bind(Qt::CTRL | Qt::Key_Tab, &PictureTabBar::openNext);
    bind(Qt::CTRL | Qt::Key_PageDown, &PictureTabBar::openNext);
    bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, &PictureTabBar::openPrevious);
    bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, &PictureTabBar::openPrevious);
    bind(Qt::CTRL | Qt::Key_PageUp, &PictureTabBar::openPrevious);
}

void MainWindow::load()
{
    m_openTab = Tab::None;
    setWindowTitle(QStringLiteral("Lunaro ") + QLatin1String(BuildConfig::Version));

    m_ageList->clear();
    for (int age = Chart::FirstAge; age < Chart::FirstAge + Chart::AgeCount; ++age)
        m_ageList->addEntry(QString::number(age));
    m_ageList->choose(0);

    m_tabBar->setCurrentIndex(SexTabIndex);
    m_tabBar->tab(SexTabIndex)->setFocus();

    const QRect available = screen()->availableGeometry();
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(), available)
             .topLeft());
    show();
}

void MainWindow::bringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        front = this;
    front->show();
    front->raise();
    front->activateWindow();
}

const QPixmap &MainWindow::resultPicture(Result result) const
{
    return m_resultPictures[std::size_t(result)].get(devicePixelRatioF());
}

void MainWindow::showResult(Result result)
{
    static const std::array captions{NoResult, GirlResult, BoyResult};
    const QString &caption = captions[std::size_t(result)];
    m_resultPicture->setPixmap(resultPicture(result));
    m_resultPicture->setAccessibleName(caption);
    m_resultLabel->setText(caption);
}

void MainWindow::resetResult()
{
    showResult(Result::Unknown);
    m_monthsText->hide();
}

void MainWindow::openTabAt(int index)
{
    if (index == SexTabIndex)
        openSexTab();
    else
        openMonthsTab();
}

// Each list is cleared before it is refilled, so choosing its first entry is
// always a new choice and always resets the result; the open tab is recorded
// only after that.
void MainWindow::openSexTab()
{
    if (m_openTab == Tab::Sex)
        return;
    m_choiceCaption->setText(MonthCaption);
    m_resultCaption->setText(SexResultCaption);
    m_choiceList->clear();
    for (int month = 1; month <= Chart::MonthCount; ++month)
        m_choiceList->addEntry(Chart::monthName(month));
    m_choiceList->choose(0);
    m_openTab = Tab::Sex;
}

void MainWindow::openMonthsTab()
{
    if (m_openTab == Tab::Months)
        return;
    m_choiceCaption->setText(WantedSexCaption);
    m_resultCaption->setText(MonthCaption);
    m_choiceList->clear();
    m_choiceList->addEntry(BoyEntry);
    m_choiceList->addEntry(GirlEntry);
    m_choiceList->choose(0);
    m_openTab = Tab::Months;
}

void MainWindow::calculate()
{
    const QStringView row = Chart::Rows[std::size_t(m_ageList->currentIndex())];
    // The caption and the open tab change together; the caption decides.
    if (m_choiceCaption->text() == MonthCaption) {
        const QString letter = Chart::sexAt(row, m_choiceList->currentIndex());
        if (letter == Chart::Girl)
            showResult(Result::Girl);
        if (letter == Chart::Boy)
            showResult(Result::Boy);
    } else {
        const QString &wanted = m_choiceList->currentIndex() == 0 ? Chart::Boy : Chart::Girl;
        m_monthsText->setText(Chart::monthsWith(row, wanted));
        m_monthsText->show();
        m_resultLabel->setText(MonthListResult);
    }
}

void MainWindow::showAbout()
{
    AboutDialog about(this);
    about.exec();
}

// Over the window's own background every picture button goes back to normal.
void MainWindow::resetButtons()
{
    m_calculateButton->setFace(PictureButton::Face::Normal);
    m_aboutButton->setFace(PictureButton::Face::Normal);
}

// Out of the window too: nothing stays lit where the pointer no longer is.
void MainWindow::leaveEvent(QEvent *)
{
    resetButtons();
}
