// The display-profile menu: the installed profiles that carry QV02, by the colour-device
// service's scan or an injected list, their rows and files in the list's order, the row of the
// current display's profile, and files that are no profiles left out.
#include "tests/zentyrcal/pages/ProfileOverviewFixture.h"

#include "zentyrcal/pages/DisplayProfilePopup.h"

#include <gtest/gtest.h>

namespace zentyr::pages::test {
namespace {

// Runs one table of cases through DisplayProfilePopup_Setup. Each case writes its files into the
// emptied profile folder, sets or clears the injected list and the current display's name, and
// calls the setup on a button and a file list that already hold stale entries. The helper source()
// gives the setup its two inputs as callables into the fixture, so the state must be in place
// before the call. A second call on the same button and list then has to give the same result.
enum class Content { Tagged, Untagged, Truncated, Text };

// In an injected case the order of these entries is also the order of the list, and so of the
// expected rows.
struct Installed {
    const char* name;
    Content content;
};

struct MenuCase {
    const char* name;
    std::vector<Installed> files;
    bool injected;  // the files as a list in this order, else the scan
    const char* current;
    bool select;
    QStringList rows;
    // Bare file names; the test puts the folder in front before it compares them.
    QStringList rowFiles;
    // The zero-based row, or -1 when no row is selected.
    int selected;
};

class DisplayProfileMenu : public ProfileOverview {
protected:
    // Returns void because the ASSERT macros need it; a failed one leaves this helper only, not
    // the test that called it.
    void installAll(const std::vector<Installed>& files)
    {
        for (const Installed& file : files) {
            switch (file.content) {
            case Content::Tagged: install(file.name, kSrgbDisplay); break;
            case Content::Untagged: install(file.name); break;
            // The braces give the locals their own scope; without them the jump to the next case
            // label would cross their initialisation and not compile.
            case Content::Truncated: {
                const QString path = install(file.name, kSrgbDisplay);
                QFile whole(path);
                // ReadWrite keeps the bytes already there, whereas WriteOnly alone would empty the
                // file before the resize.
                ASSERT_TRUE(whole.open(QIODevice::ReadWrite));
                whole.resize(200);  // the header and the start of the tag table
                break;
            }
            case Content::Text: {
                QFile text(folder + "/" + file.name);
                ASSERT_TRUE(text.open(QIODevice::WriteOnly));
                // The text contains the letters QV02, so a check that only searched the bytes
                // would wrongly list this file.
                text.write("not a profile at all, though QV02 appears in it\n");
                break;
            }
            }
        }
    }
    DisplayProfileSource source()
    {
        return {[this] { return overview.installedProfiles(); }, [this] { return overview.currentProfileName(); }};
    }
    static QStringList rowsOf(const ui::builder::BevelButton& button)
    {
        QStringList rows;
        for (int row = 0; row < button.RowCount(); ++row)
            rows << button.List(row);
        return rows;
    }
};

TEST_F(DisplayProfileMenu, RowsFilesAndSelectionByTable)
{
    // A row's text is the file name less its last suffix, so X.icc.tgt gives X.icc. In the last
    // case the current name A matches A.icc, but that file has no tag and gets no row, so the
    // selection stays -1.
    const MenuCase cases[] = {
        {"the scan keeps the tagged B.ICM and leaves A.icc out",
         {{"A.icc", Content::Untagged}, {"B.ICM", Content::Tagged}},
         false,
         "",
         true,
         {"B"},
         {"B.ICM"},
         -1},
        {"a tagged profile without a suffix keeps its whole name",
         {{"Plain", Content::Tagged}},
         true,
         "",
         true,
         {"Plain"},
         {"Plain"},
         -1},
        {"only the .tgt goes from X.icc.tgt",
         {{"X.icc.tgt", Content::Tagged}},
         true,
         "",
         true,
         {"X.icc"},
         {"X.icc.tgt"},
         -1},
        {"the display's profile B.icm selects row 1",
         {{"A.icc", Content::Tagged}, {"B.icm", Content::Tagged}},
         true,
         "B",
         true,
         {"A", "B"},
         {"A.icc", "B.icm"},
         1},
        {"letter case is ignored in the selection",
         {{"A.icc", Content::Tagged}, {"b.icc", Content::Tagged}},
         true,
         "B",
         true,
         {"A", "b"},
         {"A.icc", "b.icc"},
         1},
        {"of two rows B the first is selected",
         {{"B.icc", Content::Tagged}, {"B.icm", Content::Tagged}},
         true,
         "B",
         true,
         {"B", "B"},
         {"B.icc", "B.icm"},
         0},
        {"select false selects nothing",
         {{"A.icc", Content::Tagged}, {"B.icm", Content::Tagged}},
         true,
         "B",
         false,
         {"A", "B"},
         {"A.icc", "B.icm"},
         -1},
        {"a truncated profile and a text file named .icc are left out",
         {{"Cut.icc", Content::Truncated}, {".icc", Content::Text}, {"Good.icc", Content::Tagged}},
         false,
         "",
         true,
         {"Good"},
         {"Good.icc"},
         -1},
        {"no tagged profile: empty", {{"A.icc", Content::Untagged}}, false, "A", true, {}, {}, -1},
    };
    for (const MenuCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Files of the case before would otherwise turn up in this scan. The folder itself goes
        // too, so it is made again.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        installAll(row.files);
        // Without the reset a scan case would still see the list injected by an earlier one.
        overview.list.reset();
        if (row.injected) {
            QStringList list;
            for (const Installed& file : row.files)
                list << folder + "/" + file.name;
            overview.list = list;
        }
        overview.currentName = row.current;
        overview.nameReads = 0;

        ui::builder::BevelButton button;
        button.setText("Caption");
        // The stale row and the stale file entry show that the setup replaces both lists instead
        // of adding to them.
        button.AddRow("left from before");
        QStringList files{"left from before"};
        Popups::DisplayProfilePopup_Setup(source(), button, row.select, files);
        QStringList expectedFiles;
        for (const QString& name : row.rowFiles)
            expectedFiles << folder + "/" + name;
        EXPECT_EQ(rowsOf(button), row.rows);
        // Both lists are compared in order, so the file at an index belongs to the row at that
        // index.
        EXPECT_EQ(files, expectedFiles);
        EXPECT_EQ(button.MenuValue(), row.selected);
        EXPECT_EQ(button.text(), "Caption") << "the caption is the page's";
        // Holds for the case with select false and for the empty menu as well.
        EXPECT_EQ(overview.nameReads, 1) << "the name is read in every call";

        // A second call gives the same rows and files: nothing accumulates.
        Popups::DisplayProfilePopup_Setup(source(), button, row.select, files);
        EXPECT_EQ(rowsOf(button), row.rows);
        EXPECT_EQ(files, expectedFiles);
        // The counter is not cleared between the calls, so one read in each makes two.
        EXPECT_EQ(overview.nameReads, 2);
    }
}

}  // namespace
}  // namespace zentyr::pages::test
