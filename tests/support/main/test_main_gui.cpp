// Window tests run inside a QApplication (QT_QPA_PLATFORM=offscreen under CTest).
#include "gui/charts/chart_picture.h"
#include "gui/shell/program_language.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Test discovery runs the program without the test environment: never ask for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PresentRussianDesktop();
    QApplication app(argc, argv);
    // As the programs do: Russian whatever the environment's locale.
    InstallProgramLanguage(app);
    // As the programs do: the order workflows draw their pictures with the chart builder.
    InstallOrderPicturePainter();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
