#pragma once
// The modules of the workstation as its start sequence plugs them in: the database, the link on
// the configured port, the clean-up of old protocols and every window. The program and the tests
// that run a whole workstation in-process share them.
#include "startup.h"

StartupServices WorkstationServices(Interaction& ui);

class QApplication;

// What the workstation sets up on its application object before the start sequence: Qt's own
// translations (standard dialogs and buttons in Russian) and the painter of the order pictures.
void PrepareWorkstationApplication(QApplication& app);
