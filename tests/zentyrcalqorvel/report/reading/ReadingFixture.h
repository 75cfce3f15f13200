#pragma once
// A report reader over the spy, the scripted dialogs and fresh globals, with documents given
// as text or as files of tests/data/qorvel.
#include "common/ui/ScriptedDialogService.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcalqorvel/report/reading/ReportSpy.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/report/reading/ReportDocument.h"
#include "zentyrcalqorvel/report/reading/ReportReader.h"

#include <gtest/gtest.h>

namespace zentyr::qorvel::testing {

// How a pass with every flag set begins: the pages emptied in their order, the combined
// document reset, the tone sets' count, the wait pointer.
inline const QStringList kAllFlagsPassStart = {"empty 3", "empty 1", "empty 0",       "empty 2",         "empty 4",
                                               "empty 5", "empty 6", "resetCombined", "savelumcount -1", "wait"};

inline QString fixturePath(const QString& name) { return test::testDataPath(QStringLiteral("qorvel/") + name); }

inline QDomDocument documentOf(const QByteArray& xml)
{
    base::Result<QDomDocument> parsed = parseReport(xml);
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? std::string() : parsed.error().message);
    return parsed.ok() ? parsed.value() : QDomDocument();
}

class ReadingTest : public ::testing::Test {
protected:
    ReadingTest() : globals(GlobalsServices{}), reader(spy, spy, globals, dialogs) {}

    // The document shown, filled with the flags; the spy's record starts with this pass.
    void fill(const QByteArray& xml, const ReportFlags& flags = ReportFlags::all())
    {
        reader.mReportXML = documentOf(xml);
        spy.calls.clear();
        ASSERT_TRUE(reader.FillAll(flags).ok());
    }
    void refill(const ReportFlags& flags)
    {
        spy.calls.clear();
        ASSERT_TRUE(reader.FillAll(flags).ok());
    }
    void fillFile(const QString& name, const ReportFlags& flags = ReportFlags::all())
    {
        QFile file(fixturePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        fill(file.readAll(), flags);
    }
    // Tab numbers of the pages that hold only the not-performed text.
    std::vector<int> notPerformedPages() const
    {
        std::vector<int> tabs;
        for (int tab = 0; tab < 7; ++tab) {
            if (spy.pages[static_cast<size_t>(tab)] == QStringList{QStringLiteral("Test was not performed.")})
                tabs.push_back(tab);
        }
        return tabs;
    }

    ReportSpy spy;
    Globals globals;
    ui::ScriptedDialogService dialogs;
    ReportReader reader;
};

// Flags by name, the rest clear.
inline ReportFlags flagsOf(std::initializer_list<bool ReportFlags::*> set)
{
    ReportFlags flags;
    for (bool ReportFlags::*flag : set)
        flags.*flag = true;
    return flags;
}

}  // namespace zentyr::qorvel::testing
