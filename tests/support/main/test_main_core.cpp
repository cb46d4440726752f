// Test programs below the windows run inside a QCoreApplication (timers, queued calls, QProcess).
#include "core/settings/program_locale.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // As the programs do: Russian whatever the environment's locale.
    UseProgramLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
