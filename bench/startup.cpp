// SPDX-License-Identifier: LicenseRef-proprietary

// The program's own start-up, ended after the main window's first frame.
#include "FirstFrame.h"
#include "app/Startup.h"

#include <QApplication>

namespace {

void watchForTheMainWindow()
{
    // Only a first copy has widgets; a second one ends by itself.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        new FirstFrame("MainWindow", QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheMainWindow)

int main(int argc, char *argv[])
{
    return Startup::run(argc, argv);
}
