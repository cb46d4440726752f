#pragma once
// How operations below the windows talk to the user. Workflows, stores and loaders never open a
// message box themselves: the GUI answers with Qt dialogs, the command-line tool with flags and
// stderr, tests with a scripted double that records every message.
#include <QString>
#include <QStringList>

class Interaction {
public:
    enum class Answer { Yes, No, Cancel };
    // The one button of a warning: OK, or Cancel where the warning stops what the user asked for.
    enum class WarningButton { Ok, Cancel };
    // The icon of a question: a plain question, a warning where answering Yes risks data, or
    // information where the question follows a finished operation ("... выдано. Печатать бланк?").
    enum class QuestionIcon { Question, Warning, Information };

    virtual ~Interaction() = default;

    // Error icon, a single Cancel button. Text as quoted by the program ("E1126: ...").
    virtual void error(const QString& text, const QString& caption = {}) = 0;
    // Warning icon with the given button.
    virtual void warning(const QString& text, const QString& caption = {},
                         WarningButton button = WarningButton::Ok) = 0;
    virtual void information(const QString& text, const QString& caption = {}) = 0;
    // A plain box with OK and no icon (diagnostic texts such as a failed SQL statement).
    virtual void plain(const QString& text, const QString& caption = {}) = 0;

    virtual bool askYesNo(const QString& text, const QString& caption = {},
                          QuestionIcon icon = QuestionIcon::Question) = 0;
    virtual Answer askYesNoCancel(const QString& text, const QString& caption = {},
                                  QuestionIcon icon = QuestionIcon::Question) = 0;
    // A Yes/No question whose Yes destroys data: No is the default button, so that a stray Enter
    // keeps the data.
    virtual bool askYesNoDefaultNo(const QString& text, const QString& caption = {},
                                   QuestionIcon icon = QuestionIcon::Question)
    {
        return askYesNo(text, caption, icon);
    }

    // File choice; an empty result means the user cancelled.
    virtual QString chooseOpenFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& caption, const QString& dir, const QString& filter) = 0;

    // A warning with a Cancel button: the refusal of a duplicate, a text that cannot be taken.
    void warningCancel(const QString& text, const QString& caption = {})
    {
        warning(text, caption, WarningButton::Cancel);
    }
};

// Answers nothing and shows nothing: for code paths that run without a user (benchmarks, batch).
class SilentInteraction : public Interaction {
public:
    void error(const QString&, const QString& = {}) override {}
    void warning(const QString&, const QString& = {}, WarningButton = WarningButton::Ok) override {}
    void information(const QString&, const QString& = {}) override {}
    void plain(const QString&, const QString& = {}) override {}
    bool askYesNo(const QString&, const QString& = {}, QuestionIcon = QuestionIcon::Question) override { return false; }
    Answer askYesNoCancel(const QString&, const QString& = {}, QuestionIcon = QuestionIcon::Question) override
    {
        return Answer::Cancel;
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
};
