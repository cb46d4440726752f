#include "qt_interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace {

QString orDefault(const QString& caption, const char* fallback)
{
    return caption.isEmpty() ? QString::fromUtf8(fallback) : caption;
}

void russianButtonTexts(QMessageBox& box)
{
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Yes, "Да"}, {QMessageBox::No, "Нет"}, {QMessageBox::Cancel, "Отмена"}, {QMessageBox::Ok, "OK"}};
    for (auto [button, text] : texts)
        if (QAbstractButton* b = box.button(button))
            b->setText(QString::fromUtf8(text));
}

} // namespace

QMessageBox* QtInteraction::makeBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                    const QString& text, QMessageBox::StandardButtons buttons)
{
    auto* box = new QMessageBox(icon, caption, text, buttons, parent);
    russianButtonTexts(*box);
    box->setTextFormat(Qt::PlainText);
    return box;
}

QMessageBox::StandardButton QtInteraction::run(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    QMessageBox* box = makeBox(parent_, icon, caption, text, buttons);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    const auto result = QMessageBox::StandardButton(box->exec());
    delete box;
    return result;
}

void QtInteraction::error(const QString& text, const QString& caption)
{
    run(QMessageBox::Critical, orDefault(caption, "Ошибка"), text, QMessageBox::Cancel);
}

void QtInteraction::warning(const QString& text, const QString& caption, WarningButton button)
{
    run(QMessageBox::Warning, orDefault(caption, "Предупреждение"), text,
        button == WarningButton::Cancel ? QMessageBox::Cancel : QMessageBox::Ok);
}

void QtInteraction::information(const QString& text, const QString& caption)
{
    run(QMessageBox::Information, orDefault(caption, "Информация"), text, QMessageBox::Ok);
}

void QtInteraction::plain(const QString& text, const QString& caption)
{
    run(QMessageBox::NoIcon, caption.isEmpty() ? QApplication::applicationName() : caption, text, QMessageBox::Ok);
}

namespace {
QMessageBox::Icon boxIcon(Interaction::QuestionIcon icon)
{
    switch (icon) {
    case Interaction::QuestionIcon::Warning:
        return QMessageBox::Warning;
    case Interaction::QuestionIcon::Information:
        return QMessageBox::Information;
    case Interaction::QuestionIcon::Question:
        break;
    }
    return QMessageBox::Question;
}

// The suffix of the first pattern of a filter ("Описания авто (*.kcr *.KCR)" gives "kcr"), which
// a name typed without one gets, so that the overwrite question also asks about the real file.
QString DefaultSuffix(const QString& filter)
{
    static const QRegularExpression firstPattern(QStringLiteral(R"(\(\*\.(\w+))"));
    const QRegularExpressionMatch m = firstPattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

bool QtInteraction::askYesNo(const QString& text, const QString& caption, QuestionIcon icon)
{
    return run(boxIcon(icon), orDefault(caption, "Подтверждение"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool QtInteraction::askYesNoDefaultNo(const QString& text, const QString& caption, QuestionIcon icon)
{
    return run(boxIcon(icon), orDefault(caption, "Подтверждение"), text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

Interaction::Answer QtInteraction::askYesNoCancel(const QString& text, const QString& caption, QuestionIcon icon)
{
    switch (run(boxIcon(icon), orDefault(caption, "Подтверждение"), text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString QtInteraction::chooseOpenFile(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent_, caption, dir, filter);
}

QString QtInteraction::chooseSaveFile(const QString& caption, const QString& dir, const QString& filter)
{
    QFileDialog dialog(parent_, caption, dir, filter); // a file name in dir is offered
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(DefaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
