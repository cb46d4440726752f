#pragma once
// Answers the modal dialogs a user meets, as the user would: every message box is recorded (kind,
// caption, text, the texts of its buttons) and answered; a file dialog is given the name the test
// queued. It looks for them on a timer, so the commands run their own nested loops undisturbed.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

struct SeenDialog {
    QString kind; // "error", "warning", "information", "question", "file", "dialog"
    QString caption;
    QString text;
    QStringList buttons;
    QWidget* widget = nullptr; // valid only while the dialog is up (for the text checks)
};

class ModalAnswerer {
public:
    // Called with each dialog before it is answered (the texts check looks at it there).
    std::function<void(const SeenDialog&)> onSeen;

    ModalAnswerer()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

    // The name a file dialog is given (once).
    void queueFile(const QString& path) { files_.push_back(path); }
    // The answer to the next question whose text contains the part (once): true Yes, false No.
    void queueAnswer(const QString& part, bool yes) { answers_.push_back({part, yes}); }

    const std::vector<SeenDialog>& seen() const { return seen_; }
    void clear() { seen_.clear(); }
    QStringList texts(const QString& kind = {}) const
    {
        QStringList out;
        for (const SeenDialog& d : seen_)
            if (kind.isEmpty() || d.kind == kind)
                out << d.text;
        return out;
    }
    QString all() const
    {
        QStringList out;
        for (const SeenDialog& d : seen_)
            out << d.kind + ": " + d.text;
        return out.join('\n');
    }

private:
    static QString kindOf(const QMessageBox& box)
    {
        if (box.button(QMessageBox::Yes) && box.button(QMessageBox::No))
            return "question";
        switch (box.icon()) {
        case QMessageBox::Critical:
            return "error";
        case QMessageBox::Warning:
            return "warning";
        case QMessageBox::Information:
            return "information";
        default:
            return "plain";
        }
    }

    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last_)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            return answerBox(*box);
        if (auto* files = qobject_cast<QFileDialog*>(modal))
            return answerFiles(*files);
        last_ = modal;
        record({"dialog", modal->windowTitle(), {}, {}, modal});
    }

    void answerBox(QMessageBox& box)
    {
        SeenDialog d{kindOf(box), box.windowTitle(), box.text(), {}, &box};
        for (QAbstractButton* b : box.buttons())
            d.buttons << b->text();
        record(d);
        QAbstractButton* press =
            box.defaultButton() ? static_cast<QAbstractButton*>(box.defaultButton()) : box.buttons().value(0);
        if (d.kind == "question") {
            bool yes = true; // what the user wants done, unless the test says otherwise
            for (size_t i = 0; i < answers_.size(); ++i)
                if (d.text.contains(answers_[i].first)) {
                    yes = answers_[i].second;
                    answers_.erase(answers_.begin() + qsizetype(i));
                    break;
                }
            press = box.button(yes ? QMessageBox::Yes : QMessageBox::No);
        }
        if (press)
            press->click();
    }

    // The name goes into the dialog's name field whole, as the user types it: selectFile() leaves
    // the field alone while it has the focus. A dialog still up at the next tick (it had not taken
    // the name yet) is given the same name again, never refused.
    void answerFiles(QFileDialog& dialog)
    {
        if (&dialog != fileDialog_) {
            record({"file", dialog.windowTitle(), {}, {}, &dialog});
            fileDialog_ = &dialog;
            fileName_.clear();
            if (files_.empty()) {
                dialog.reject();
                return;
            }
            fileName_ = files_.front();
            files_.erase(files_.begin());
        }
        if (fileName_.isEmpty()) {
            dialog.reject();
            return;
        }
        if (auto* field = dialog.findChild<QLineEdit*>("fileNameEdit"))
            field->setText(fileName_);
        else
            dialog.selectFile(fileName_);
        static_cast<QDialog&>(dialog).accept(); // as its "Сохранить" button does
    }

    void record(const SeenDialog& d)
    {
        if (onSeen)
            onSeen(d);
        SeenDialog kept = d;
        kept.widget = nullptr;
        seen_.push_back(kept);
    }

    QTimer timer_;
    QWidget* last_ = nullptr;
    QPointer<QFileDialog> fileDialog_; // the file dialog answered last, while it is up
    QString fileName_;
    std::vector<SeenDialog> seen_;
    std::vector<QString> files_;
    std::vector<std::pair<QString, bool>> answers_;
};
