// The help the program opens: the HTML help beside the program (the build tree's copy), else the
// installed program's shared copy, else an old compiled help beside the program; none at all is
// told apart from a found one.
#include "core/settings/help_file.h"
#include "temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(HelpFile, FoundBesideTheProgramThenInTheSharedDataThenTheOldHelp)
{
    const struct {
        const char* name;
        QStringList files; // under a prefix with bin/ as the program directory
        QString found;     // relative to the prefix, empty for none
    } cases[] = {
        {"nothing", {}, ""},
        {"only the old compiled help", {"bin/KEMSys.chm"}, "bin/KEMSys.chm"},
        {"the build tree's copy beside the program", {"bin/KEMSys.html", "bin/KEMSys.chm"}, "bin/KEMSys.html"},
        {"the installed copy", {"share/kemsys/KEMSys.html"}, "share/kemsys/KEMSys.html"},
        {"installed, and the old help beside",
         {"share/kemsys/KEMSys.html", "bin/KEMSys.chm"},
         "share/kemsys/KEMSys.html"},
        {"a directory of that name is no help", {"bin/KEMSys.html/"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDir prefix;
        ASSERT_TRUE(QDir().mkpath(prefix.file("bin")));
        for (const QString& f : c.files) {
            if (f.endsWith('/')) {
                ASSERT_TRUE(QDir().mkpath(prefix.file(f)));
                continue;
            }
            ASSERT_TRUE(QDir().mkpath(QFileInfo(prefix.file(f)).absolutePath()));
            ASSERT_TRUE(WriteFile(prefix.file(f), "<html></html>"));
        }
        const QString found = FindHelpFile(prefix.file("bin"));
        EXPECT_EQ(found, c.found.isEmpty() ? QString() : QDir::cleanPath(prefix.file(c.found)));
    }
}
