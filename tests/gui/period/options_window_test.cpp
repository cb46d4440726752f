// The options dialog: what it shows of the settings, the service-mode filter page, and "Ok" handing
// the controls to the settings (only edited weight cells, the port as shown or typed).
#include "core/fuel/decimal_text.h"
#include "core/settings/weight_text.h"
#include "options/frm_options.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class OptionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        location.programDir = dir.path();
        location.defaultWorkDir = dir.path();
        location.iniPath = dir.file("kemsys.INI");
        SetAppConfigLocation(location);
        SetDefaults(config, location);
        QDir().mkpath(dir.file("Data"));
        QDir().mkpath(dir.file("Prot"));
        services.reopenDatabase = [](const TConfig&) { return 0; };
        services.changePort = [this](const QString& port) { portsGiven << port; };
    }
    std::unique_ptr<TfrmOptions> make(bool debugMode = false)
    {
        return std::make_unique<TfrmOptions>(config, services, ui, debugMode);
    }

    TestDir dir;
    ConfigLocation location;
    TConfig config;
    OptionsServices services;
    ScriptedInteraction ui;
    QStringList portsGiven;
};

TEST_F(OptionsWindowTest, PagesAndTheServiceModeFilterPage)
{
    for (bool debug : {false, true}) {
        auto w = make(debug);
        EXPECT_EQ(w->windowTitle(), "Настройка");
        ASSERT_EQ(w->tvPages->topLevelItemCount(), 4);
        QStringList captions;
        for (int i = 0; i < 4; ++i)
            captions << w->tvPages->topLevelItem(i)->text(0);
        EXPECT_EQ(captions, (QStringList{"Общие", "Каталоги", "Интерфейс", "Измерения"}));
        EXPECT_EQ(w->pages->currentWidget()->objectName(), "pageCommon");
        EXPECT_EQ(w->btnFilters->isHidden(), !debug);
        if (debug) {
            QTest::mouseClick(w->btnFilters, Qt::LeftButton);
            EXPECT_EQ(w->pages->currentWidget()->objectName(), "pageFilter");
        }
    }
}

TEST_F(OptionsWindowTest, ShowsTheRecordWithWeightsInTheirGridFormat)
{
    config.AvgFilterK[0][1] = 0.125;
    config.SaveProt = false;
    config.PeriodSaveProt = 14;
    auto w = make(true);
    EXPECT_EQ(w->edtWorkDir->text(), config.WorkDataPath);
    EXPECT_EQ(w->spnPeriodSaveProt->value(), 14);
    EXPECT_EQ(w->spnPeriodSaveProt->maximum(), 1000);
    // The program's decimal comma, whatever the desktop's locale.
    EXPECT_EQ(w->grdAvgFilterK->item(0, 1)->text(), "0,12");
    EXPECT_EQ(w->grdAvgFilterK->item(0, 0)->text(), "1");
    EXPECT_EQ(w->grdAvgFilterK->item(0, 6)->text(), "0,01");
    // The storage period follows "Сохранять протокол считывания данных задания".
    EXPECT_FALSE(w->spnPeriodSaveProt->isEnabled());
    w->chkSaveProt->setChecked(true);
    EXPECT_TRUE(w->spnPeriodSaveProt->isEnabled());
}

TEST_F(OptionsWindowTest, OkKeepsUneditedWeightsAtFullPrecision)
{
    config.AvgFilterK[0][1] = 0.125;
    auto w = make(true);
    w->grdAvgFilterK->item(2, 3)->setText("0,5");
    w->grdAvgFilterK->item(4, 4)->setText("");
    EXPECT_EQ(w->OkClick(), OptionsOutcome::Applied);
    EXPECT_EQ(config.AvgFilterK[0][1], 0.125);
    EXPECT_EQ(config.AvgFilterK[2][3], 0.5);
    EXPECT_EQ(config.AvgFilterK[4][4], 1.0);
}

TEST_F(OptionsWindowTest, AbsentPortIsKeptAndATypedPathIsHandedOverAsGiven)
{
    config.COMPort = "COM9"; // no machine here has nine serial ports
    auto w = make();
    EXPECT_EQ(w->cmbComPort->currentIndex(), -1);
    EXPECT_EQ(w->cmbComPort->currentText(), "COM9");
    EXPECT_EQ(w->OkClick(), OptionsOutcome::Applied);
    EXPECT_EQ(config.COMPort, "COM9");
    EXPECT_TRUE(portsGiven.isEmpty());

    auto again = make();
    again->cmbComPort->setEditText("/dev/pts/7");
    EXPECT_EQ(again->OkClick(), OptionsOutcome::Applied);
    EXPECT_EQ(config.COMPort, "/dev/pts/7");
    EXPECT_EQ(portsGiven, QStringList{"/dev/pts/7"});
}

TEST_F(OptionsWindowTest, MissingDirectoryKeepsTheDialogOnTheDirectoriesPage)
{
    auto w = make();
    w->edtWorkDir->setText(dir.file("nowhere"));
    EXPECT_EQ(w->OkClick(), OptionsOutcome::FocusDirectory);
    EXPECT_EQ(w->pages->currentWidget()->objectName(), "pageDirectories");
    EXPECT_EQ(ui.textsOf("warning"), QStringList{"Указанный рабочий каталог не существует!"});
}

} // namespace
