// The workstation speaks Russian whatever the desktop's language (the suite runs these tests under
// ru_RU.UTF-8 and again under C.UTF-8): calendars, date pickers, chart axes and the file dialogs.
// The test program starts as the workstation does (PresentRussianDesktop, InstallProgramLanguage).
#include "period/date_picker.h"
#include "shell/qt_interaction.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace {

bool HasCyrillic(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

TEST(ProgramLanguage, CalendarsDatePickersAndChartAxesAreRussian)
{
    std::unique_ptr<QDateEdit> picker(MakeDatePicker("dtpFrom", QDate(2026, 12, 13)));
    EXPECT_EQ(picker->text(), "13.12.2026");
    QCalendarWidget* calendar = picker->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2026, 12, 13));
    QStringList buttons;
    for (const QToolButton* b : calendar->findChildren<QToolButton*>())
        buttons << b->text();
    EXPECT_TRUE(buttons.contains("декабрь")) << buttons.join('|').toStdString();
    EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), "пн");

    QCustomPlot plot;
    plot.resize(400, 300);
    plot.yAxis->setRange(0, 1);
    plot.replot();
    EXPECT_TRUE(plot.yAxis->tickVectorLabels().contains("0,2"))
        << plot.yAxis->tickVectorLabels().join('|').toStdString();
}

// The texts of a file dialog once its folder is listed: every label, button, column and row.
struct FileDialogTexts {
    QStringList widgets;
    QStringList columns;
    std::map<QString, QStringList> rows; // by file name
};

FileDialogTexts ReadFileDialog(QFileDialog& dialog)
{
    FileDialogTexts out;
    QAbstractItemView* view = nullptr;
    for (QAbstractItemView* v : dialog.findChildren<QAbstractItemView*>())
        if (v->objectName() == "treeView")
            view = v;
    if (!view)
        return out;
    QAbstractItemModel* model = view->model();
    QElapsedTimer clock;
    clock.start();
    while (model->rowCount(view->rootIndex()) < 2 && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        if (l->isVisibleTo(&dialog) && !l->text().isEmpty())
            out.widgets << l->text();
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&dialog))
            out.widgets << (b->text().isEmpty() ? b->toolTip() : b->text());
    for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
        out.columns << model->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
            row << model->index(r, c, view->rootIndex()).data().toString();
        out.rows[row.value(0)] = row;
    }
    return out;
}

TEST(ProgramLanguage, FileDialogsAreRussian)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Прот"));
    QFile file(dir.filePath("отчет.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();

    FileDialogTexts texts;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        texts = ReadFileDialog(*dialog);
        dialog->reject();
    });
    QtInteraction ui;
    EXPECT_EQ(ui.chooseSaveFile("Сохранить отчет", dir.path(), "Текст (*.txt)"), QString());

    ASSERT_FALSE(texts.widgets.isEmpty());
    for (const QString& t : texts.widgets + texts.columns)
        EXPECT_TRUE(HasCyrillic(t)) << t.toStdString();
    ASSERT_EQ(texts.rows.count("Прот"), 1u);
    ASSERT_EQ(texts.rows.count("отчет.txt"), 1u);
    const QStringList folder = texts.rows["Прот"], report = texts.rows["отчет.txt"];
    ASSERT_EQ(report.size(), 4);
    EXPECT_EQ(folder.value(2), "Папка");
    EXPECT_TRUE(report[1].startsWith("5 байт")) << report[1].toStdString();
    const QRegularExpression date("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$");
    EXPECT_TRUE(date.match(report[3]).hasMatch()) << report[3].toStdString();
}

} // namespace
