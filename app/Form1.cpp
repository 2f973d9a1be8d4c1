#include "Form1.h"

#include "Chart.h"
#include "DropDownList.h"
#include "Label.h"
#include "ListBox.h"
#include "Mouse.h"
#include "Panel.h"
#include "PictureBox.h"
#include "Shape.h"
#include "TextBox.h"
#include "Twips.h"
#include "Version.h"

namespace {

constexpr QSize ClientSize{Twips::toPixels(6000), Twips::toPixels(4455)};
constexpr QColor FrameBlue{145, 200, 255};

const QString FontFace = QStringLiteral("Tahoma");
constexpr qreal WindowPointSize = 8.25;
constexpr qreal InputPointSize = 9;
const QString ChartListFace = QStringLiteral("Courier New CYR");
constexpr qreal ChartListPointSize = 9.75;

const QString MonthCaption = QStringLiteral("Месяц зачатия:");
const QString WantedSexCaption = QStringLiteral("Желаемый пол:");
const QString SexResultCaption = QStringLiteral("Пол ребенка:");
const QString NoResult = QStringLiteral("НЕ ОПРЕДЕЛЕН");
const QString GirlResult = QStringLiteral("ДЕВОЧКА");
const QString BoyResult = QStringLiteral("МАЛЬЧИК");
const QString MonthListResult = QStringLiteral("Месяцы в списке ->");
const QString BoyEntry = QStringLiteral("Мальчик");
const QString GirlEntry = QStringLiteral("Девочка");

QFont tahoma(qreal pointSize)
{
    QFont font(FontFace);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

Form1::Form1(QWidget *parent)
    : Form(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setClientSize(ClientSize);
    setFont(tahoma(WindowPointSize));
    setBackgroundPicture(QPixmap(QStringLiteral(":/art/banner.jpg")));
    createControls();
}

PictureBox *Form1::createPicture(QWidget *container, const char *name, const QRect &place,
                                 const QString &file)
{
    auto *picture = new PictureBox(container);
    picture->setObjectName(QLatin1String(name));
    picture->setGeometry(place);
    picture->setPicture(QPixmap(QStringLiteral(":/art/") + file));
    return picture;
}

Label *Form1::createLabel(QWidget *container, const char *name, const QRect &place,
                          const QString &caption)
{
    auto *label = new Label(container);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(tahoma(InputPointSize));
    label->setCaption(caption);
    return label;
}

// Children created later lie on top, so each container's controls are made
// from the bottom of the stack up; child windows come last, above the
// drawn ones.
void Form1::createControls()
{
    Image1 = createPicture(this, "Image1", Twips::rect(4305, 3990, 1470, 360), "calc-normal.gif");
    Image5 = createPicture(this, "Image5", Twips::rect(180, 3990, 1470, 360), "about-normal.gif");
    Image17 = createPicture(this, "Image17", Twips::rect(60, 1575, 1935, 345), "tab1-closed.gif");
    Shape1 = new Shape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(Twips::rect(60, 1920, 5850, 1950));
    Shape1->setColors(FrameBlue, FrameBlue);
    Image18 = createPicture(this, "Image18", Twips::rect(1995, 1575, 1935, 345), "tab2-closed.gif");

    Image2 = createPicture(this, "Image2", Twips::rect(7515, 3510, 1470, 360), "calc-normal.gif");
    Image3 = createPicture(this, "Image3", Twips::rect(7515, 3870, 1470, 360), "calc-hover.gif");
    Image4 = createPicture(this, "Image4", Twips::rect(7530, 4230, 1470, 360), "calc-pressed.gif");
    Image8 = createPicture(this, "Image8", Twips::rect(7545, 2415, 1470, 360), "about-normal.gif");
    Image7 = createPicture(this, "Image7", Twips::rect(7545, 2775, 1470, 360), "about-hover.gif");
    Image6 = createPicture(this, "Image6", Twips::rect(7560, 3135, 1470, 360), "about-pressed.gif");
    Image24 = createPicture(this, "Image24", Twips::rect(8265, 6450, 1935, 345), "tab1-open.gif");
    Image22 = createPicture(this, "Image22", Twips::rect(8250, 5730, 1935, 345), "tab1-closed.gif");
    Image21 = createPicture(this, "Image21", Twips::rect(8235, 5370, 1935, 345), "tab2-open.gif");
    Image19 = createPicture(this, "Image19", Twips::rect(8220, 4650, 1935, 345), "tab2-closed.gif");
    Image16 = createPicture(this, "Image16", Twips::rect(9750, 1065, 1500, 1500), "question.gif");
    Image14 = createPicture(this, "Image14", Twips::rect(7665, 360, 1500, 1500), "girl.gif");
    Image15 = createPicture(this, "Image15", Twips::rect(9195, 345, 1500, 1500), "boy.gif");
    for (PictureBox *store : {Image2, Image3, Image4, Image8, Image7, Image6, Image24, Image22,
                              Image21, Image19, Image16, Image14, Image15})
        store->hide();

    Picture1 = new Panel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Twips::rect(90, 1950, 5790, 1890));
    Picture1->setFocusPolicy(Qt::StrongFocus);

    List1 = new ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(Twips::rect(6930, 5355, 750, 300));
    QFont chartFont(ChartListFace);
    chartFont.setPointSizeF(ChartListPointSize);
    List1->setFont(chartFont);
    List1->hide();

    Label1 = createLabel(Picture1, "Label1", Twips::rect(135, 255, 1650, 240), MonthCaption);
    Label2 = createLabel(Picture1, "Label2", Twips::rect(135, 735, 2415, 510),
                         QStringLiteral("Количество ПОЛНЫХ лет матери в момент зачатия:"));
    Image13 = createPicture(Picture1, "Image13", Twips::rect(4125, 195, 1500, 1500), "question.gif");
    Label3 = createLabel(Picture1, "Label3", Twips::rect(150, 1485, 1680, 240), SexResultCaption);
    Label4 = createLabel(Picture1, "Label4", Twips::rect(1575, 1485, 1800, 270), NoResult);

    Combo1 = new DropDownList(Picture1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(Twips::rect(1605, 210, 2085, 330));
    Combo1->setFont(tahoma(InputPointSize));
    connect(Combo1, &DropDownList::Click, this, &Form1::onCombo1Click);

    Combo2 = new DropDownList(Picture1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(Twips::rect(2610, 795, 1080, 330));
    Combo2->setFont(tahoma(InputPointSize));
    connect(Combo2, &DropDownList::Click, this, &Form1::onCombo2Click);

    Text1 = new TextBox(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(Twips::rect(4140, 210, 1470, 1470));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->hide();

    setTabOrder(Picture1, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Text1);

    connect(Image17, &PictureBox::MouseDown, this, &Form1::onImage17MouseDown);
    connect(Image18, &PictureBox::MouseDown, this, &Form1::onImage18MouseDown);
    connect(Image1, &PictureBox::Click, this, &Form1::onImage1Click);
}

void Form1::Load()
{
    ActiveTab = 2;
    setCaption(QStringLiteral("Lunaro ") + QLatin1String(Version::Text));

    for (QStringView row : Chart::Rows)
        List1->addItem(row.toString());

    Combo2->clear();
    for (int age = Chart::FirstAge; age < Chart::FirstAge + Chart::AgeCount; ++age)
        Combo2->addEntry(QString::number(age));
    Combo2->setListIndex(0);

    onImage17MouseDown(Mouse::LeftButton, 0, 1, 1);

    showCentred();
}

void Form1::resetResult()
{
    Image13->takePictureOf(Image16);
    Label4->setCaption(NoResult);
    Text1->hide();
}

void Form1::onCombo1Click()
{
    resetResult();
}

void Form1::onCombo2Click()
{
    resetResult();
}

void Form1::onImage17MouseDown(short Button, short, float, float)
{
    if (Button != Mouse::LeftButton || ActiveTab == 0)
        return;
    Image17->takePictureOf(Image24);
    Image18->takePictureOf(Image19);
    Label1->setCaption(MonthCaption);
    Label3->setCaption(SexResultCaption);
    Combo1->clear();
    for (int month = 1; month <= Chart::MonthCount; ++month)
        Combo1->addEntry(Chart::GetMonth(month));
    Combo1->setListIndex(0);
    ActiveTab = 0;
}

void Form1::onImage18MouseDown(short Button, short, float, float)
{
    if (Button != Mouse::LeftButton || ActiveTab == 1)
        return;
    Image17->takePictureOf(Image22);
    Image18->takePictureOf(Image21);
    Label1->setCaption(WantedSexCaption);
    Label3->setCaption(MonthCaption);
    Combo1->clear();
    Combo1->addEntry(BoyEntry);
    Combo1->addEntry(GirlEntry);
    Combo1->setListIndex(0);
    ActiveTab = 1;
}

void Form1::onImage1Click()
{
    const QString row = List1->list(Combo2->listIndex());
    // The caption and ActiveTab change together; the caption decides.
    if (Label1->caption() == MonthCaption) {
        const QString letter = Chart::GetSex(row, Combo1->listIndex());
        if (letter == Chart::Girl) {
            Image13->takePictureOf(Image14);
            Label4->setCaption(GirlResult);
        }
        if (letter == Chart::Boy) {
            Image13->takePictureOf(Image15);
            Label4->setCaption(BoyResult);
        }
    } else {
        const QString &wanted = Combo1->listIndex() == 0 ? Chart::Boy : Chart::Girl;
        Text1->setText(Chart::GetMonths(row, wanted));
        Text1->show();
        Label4->setCaption(MonthListResult);
    }
}
