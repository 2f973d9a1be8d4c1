#pragma once

#include "look/LazyPicture.h"

#include <QMainWindow>

#include <array>

class Backdrop;
class DropDownList;
class EtchedPanel;
class FilledRect;
class Label;
class Panel;
class PictureButton;
class PictureTabBar;
class TextBox;

// The main window: two tabs that ask the conception chart, one for the sex a
// month gives and one for the months that give a sex.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    // Readable so that the tab state can be watched from outside.
    Q_PROPERTY(Tab openTab READ openTab)

public:
    enum class Tab { None, Sex, Months };
    Q_ENUM(Tab)

    explicit MainWindow(QWidget *parent = nullptr);

    // Fills the lists, opens the sex tab and shows the window.
    void load();

    Tab openTab() const { return m_openTab; }

    // Restores the window if it is minimised and brings it, or the dialog
    // open over it, to the front.
    void bringToFront();

protected:
    void leaveEvent(QEvent *event) override;

private:
    enum class Result { Unknown, Girl, Boy };

    void createControls();
    void createShortcuts();
    Label *createCaption(const QRect &place, const QString &text, const char *name);
    DropDownList *createList(const QRect &place, const char *name);

    void openTabAt(int index);
    void openSexTab();
    void openMonthsTab();
    void resetResult();
    void showResult(Result result);
    void calculate();
    void showAbout();
    void resetButtons();

    const QPixmap &resultPicture(Result result) const;

    Tab m_openTab = Tab::None;

    Backdrop *m_page = nullptr;
    EtchedPanel *m_bannerRule = nullptr;
    PictureTabBar *m_tabBar = nullptr;
    FilledRect *m_inputFrame = nullptr;
    Panel *m_inputPanel = nullptr;
    PictureButton *m_aboutButton = nullptr;
    PictureButton *m_calculateButton = nullptr;

    Label *m_choiceCaption = nullptr;
    DropDownList *m_choiceList = nullptr;
    Label *m_ageCaption = nullptr;
    DropDownList *m_ageList = nullptr;
    EtchedPanel *m_resultRule = nullptr;
    Label *m_resultCaption = nullptr;
    Label *m_resultLabel = nullptr;
    Label *m_resultPicture = nullptr;
    TextBox *m_monthsText = nullptr;

    // Unknown, girl, boy.
    std::array<LazyPicture, 3> m_resultPictures;
};
