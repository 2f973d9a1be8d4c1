#pragma once

#include "Form.h"

class DropDownList;
class Label;
class ListBox;
class Panel;
class Panel3d;
class PictureBox;
class Shape;
class TextBox;

// The main window: two tabs that ask the conception chart, one for the sex a
// month gives and one for the months that give a sex.
class Form1 : public Form
{
    Q_OBJECT
    // Readable so that the tab state can be watched from outside.
    Q_PROPERTY(short ActiveTab MEMBER ActiveTab CONSTANT)

public:
    explicit Form1(QWidget *parent = nullptr);

    // Fills the chart and the lists, opens the first tab and shows the window.
    void Load();

private:
    void createControls();
    PictureBox *createStore(const char *name, const QRect &place, const char *file,
                            const QString &words);
    PictureBox *createPicture(QWidget *container, const char *name, const QRect &place,
                              const PictureBox *design);
    Label *createLabel(QWidget *container, const char *name, const QRect &place,
                       const QString &caption);

    void onCombo1Click();
    void onCombo2Click();
    void onImage17MouseDown(short Button, short Shift, float X, float Y);
    void onImage18MouseDown(short Button, short Shift, float X, float Y);
    void onImage1Click();
    void onImage1MouseMove(short Button, short Shift, float X, float Y);
    void onImage1MouseDown(short Button, short Shift, float X, float Y);
    void onImage1MouseUp(short Button, short Shift, float X, float Y);
    void onImage5MouseMove(short Button, short Shift, float X, float Y);
    void onImage5MouseDown(short Button, short Shift, float X, float Y);
    void onImage5MouseUp(short Button, short Shift, float X, float Y);
    void onImage5Click();
    void onFormMouseMove(short Button, short Shift, float X, float Y);

    void resetResult();

    // 2 until the load step opens a tab, then 0 or 1 for the open tab.
    short ActiveTab = 2;

    Panel3d *Panel3d1 = nullptr;
    PictureBox *Image17 = nullptr;
    PictureBox *Image18 = nullptr;
    Shape *Shape1 = nullptr;
    Panel *Picture1 = nullptr;
    PictureBox *Image5 = nullptr;
    PictureBox *Image1 = nullptr;

    Label *Label1 = nullptr;
    DropDownList *Combo1 = nullptr;
    Label *Label2 = nullptr;
    DropDownList *Combo2 = nullptr;
    Panel3d *Panel3d3 = nullptr;
    Label *Label3 = nullptr;
    Label *Label4 = nullptr;
    PictureBox *Image13 = nullptr;
    TextBox *Text1 = nullptr;

    // Stores, never shown.
    ListBox *List1 = nullptr;
    PictureBox *Image2 = nullptr;
    PictureBox *Image3 = nullptr;
    PictureBox *Image4 = nullptr;
    PictureBox *Image8 = nullptr;
    PictureBox *Image7 = nullptr;
    PictureBox *Image6 = nullptr;
    PictureBox *Image24 = nullptr;
    PictureBox *Image22 = nullptr;
    PictureBox *Image21 = nullptr;
    PictureBox *Image19 = nullptr;
    PictureBox *Image16 = nullptr;
    PictureBox *Image14 = nullptr;
    PictureBox *Image15 = nullptr;
};
