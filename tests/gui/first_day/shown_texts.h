#pragma once
// The texts a user reads in a window: captions, labels, buttons, tabs, menus, tool bars, list and
// table headers and cells, fields, combo box items and the calendar of each date picker, gathered
// from the visible widgets. A text is foreign when it holds Latin letters and no Cyrillic one and
// is not one of the few Latin texts the program shows as its own.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

// Latin texts that are the program's own: units and marks that stay Latin in the Russian program,
// the names it gives its own files, and texts quoted as the program shows them.
inline bool IsOwnLatinText(const QString& text)
{
    static const QStringList own{
        "Abort",      // the progress window's button, as the program names it
        "frmKDDInfo", // the data file information window's caption
        "GSM",        // fuel grade column of reports
        "V",          // volts
        "Ohm",        "PDF (*.pdf)",
        "3D",  // the chart window's 3D switch
        "UID", // the orders list's number column
        "OK",  // the message boxes' button, as Qt's Russian translation keeps it
    };
    static const QRegularExpression serial("^[0-9A-F]{1,2}(\\.[0-9A-F]+)+(-[0-9A-F.]+)?$"); // serial numbers
    static const QRegularExpression guid("^\\{?[0-9A-Fa-f-]{32,36}\\}?$");
    static const QRegularExpression file("^[^ ]+\\.(kdd|kpr|kpg|kcr|pdf|txt|html|odt|fdb|INI)$");
    static const QRegularExpression filter("^[^()]*\\(\\*\\.[a-z]+( \\*\\.[a-z]+)*\\)$"); // "Отчет (*.pdf)"
    // A file dialog shows the user's paths and the files' owner as the system names them.
    if (text.startsWith('/') || text == QFileInfo(QDir::homePath()).owner() ||
        text == QFileInfo(QDir::tempPath()).owner())
        return true;
    return own.contains(text) || serial.match(text).hasMatch() || guid.match(text).hasMatch() ||
           file.match(text).hasMatch() || filter.match(text).hasMatch();
}

inline bool IsForeignText(const QString& raw)
{
    const QString text = raw.simplified();
    static const QRegularExpression latin("[A-Za-z]");
    static const QRegularExpression cyrillic("[\\x{0400}-\\x{04FF}]");
    if (text.isEmpty() || !latin.match(text).hasMatch() || cyrillic.match(text).hasMatch())
        return false;
    return !IsOwnLatinText(text);
}

class ShownTexts {
public:
    // Every text of the widget and its visible descendants.
    static QStringList of(QWidget* root)
    {
        QStringList out;
        if (!root || !root->isVisible())
            return out;
        collect(root, out);
        for (QWidget* w : root->findChildren<QWidget*>())
            if (w->isVisibleTo(root) && w->isVisible())
                collect(w, out);
        return out;
    }

    // The foreign ones among them, each once.
    static QStringList foreignIn(QWidget* root)
    {
        QStringList out;
        for (const QString& t : of(root))
            if (IsForeignText(t) && !out.contains(t.simplified()))
                out << t.simplified();
        return out;
    }

private:
    static QString plain(const QString& text)
    {
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument d;
        d.setHtml(text);
        return d.toPlainText();
    }

    static void actions(const QList<QAction*>& list, QStringList& out)
    {
        for (QAction* a : list) {
            out << plain(a->text()).remove('&') << a->toolTip();
            if (a->menu())
                actions(a->menu()->actions(), out);
        }
    }

    static void view(QAbstractItemView& v, QStringList& out)
    {
        QAbstractItemModel* m = v.model();
        if (!m)
            return;
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < std::min(m->rowCount(), 50); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                out << m->index(r, c).data().toString();
    }

    static void calendar(QDateEdit& d, QStringList& out)
    {
        if (!d.calendarPopup())
            return;
        const QLocale l = d.calendarWidget()->locale();
        for (int m = 1; m <= 12; ++m)
            out << l.monthName(m) << l.standaloneMonthName(m);
        for (int day = 1; day <= 7; ++day)
            out << l.dayName(day, QLocale::ShortFormat);
    }

    static void collect(QWidget* w, QStringList& out)
    {
        if (w->isWindow() || w->inherits("QMdiSubWindow"))
            out << w->windowTitle();
        if (auto* l = qobject_cast<QLabel*>(w))
            out << plain(l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << QString(b->text()).remove('&') << b->toolTip();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            out << g->title();
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                out << t->tabText(i).remove('&');
        else if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            out << e->text() << e->placeholderText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            out << p->toPlainText().split('\n');
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            view(*v, out);
        if (auto* d = qobject_cast<QDateEdit*>(w))
            calendar(*d, out);
        if (auto* m = qobject_cast<QMenuBar*>(w))
            actions(m->actions(), out);
        if (auto* tb = qobject_cast<QToolBar*>(w))
            actions(tb->actions(), out);
        if (auto* tb = qobject_cast<QToolButton*>(w); tb && tb->menu())
            actions(tb->menu()->actions(), out);
    }
};
