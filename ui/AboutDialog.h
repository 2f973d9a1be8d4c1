#pragma once

#include <QDialog>

// The About dialog: version, author, a disclaimer about the chart and two
// links. Built afresh for each opening; Ok, Escape and Enter close it.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void placeOver(const QWidget *owner);
};
