#pragma once

#include "Form.h"

#include <array>

class Label;
class Panel3d;
class PictureBox;
class TextBox;

// The About window: version, author, a disclaimer about the chart and two
// links. Built afresh at each opening and destroyed at each closing.
class FormAbout : public Form
{
    Q_OBJECT

public:
    explicit FormAbout(QWidget *parent);

    // Fills in the version and the disclaimer.
    void Load();

    // Shows a new About window modally over the owner and returns when it
    // has been closed.
    static void ShowModal(QWidget *owner);

    // Every link back to its idle look.
    void DisLink();

private:
    void createControls();
    Label *createLabel(const char *name, const QRect &place, const QString &caption, bool bold);
    PictureBox *createStore(const char *name, const QRect &place, const char *file);

    void onFormMouseMove(short Button, short Shift, float X, float Y);
    void onImage5MouseDown(short Button, short Shift, float X, float Y);
    void onImage5MouseMove(short Button, short Shift, float X, float Y);
    void onImage5MouseUp(short Button, short Shift, float X, float Y);
    void onImage5Click();
    void onMailMouseMove(int Index, short Button, short Shift, float X, float Y);
    void onMailMouseDown(int Index, short Button, short Shift, float X, float Y);
    void onMailMouseUp(int Index, short Button, short Shift, float X, float Y);

    Panel3d *Panel3d4 = nullptr;
    Label *Label2 = nullptr;
    Label *Label3 = nullptr;
    Panel3d *Panel3d1 = nullptr;
    Label *Label4 = nullptr;
    Label *Label5 = nullptr;
    Panel3d *Panel3d2 = nullptr;
    Panel3d *Panel3d3 = nullptr;
    TextBox *Text1 = nullptr;
    Label *Label11 = nullptr;
    Label *Label12 = nullptr;
    // Element 0 is the e-mail address, element 1 the web site.
    std::array<Label *, 2> Mail{};
    PictureBox *Image5 = nullptr;

    // Stores, never shown.
    PictureBox *Image8 = nullptr;
    PictureBox *Image7 = nullptr;
    PictureBox *Image6 = nullptr;
};
