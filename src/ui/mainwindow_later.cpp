// Commands whose dialogs, files and desktop services are built by later work. Each is
// reached from its action already (see MainWindow::connectCommands) and does nothing yet.

#include "ui/mainwindow.h"

namespace ui {

void MainWindow::PrintExecute() {}
void MainWindow::FilePageSetup1Execute() {}
void MainWindow::TextVExecute() {}
void MainWindow::RegistrPerevodExecute() {}
void MainWindow::PerekodirovkaExecute() {}
void MainWindow::EditTable1Click() {}
void MainWindow::EditTable2Click() {}
void MainWindow::N27Click() {}
void MainWindow::N12Click() {}
void MainWindow::N13Click() {}
void MainWindow::N14Click() {}
void MainWindow::N15Click() {}

} // namespace ui
