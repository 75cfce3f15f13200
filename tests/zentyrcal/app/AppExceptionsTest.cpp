// The unhandled-exception handler over doubles: the box's exact text, the report with and
// without consent, a report module that fails, the quit, and the kinds of GetExceptionData.
#include "common/net/ShareInfo.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "zentyrcal/app/RuntimeExceptions.h"

#include <regex>
#include <typeinfo>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Notes each call in order; can fail where told.
class RecordingReports : public net::ShareInfo {
public:
    // The three texts go into one arg() call, so a percent sign followed by a digit in a message
    // is not taken for a place to fill. The stacks are kept apart from the calls, as their lines
    // differ from build to build.
    void SetError(int64_t code, const QString& message, const QString& where, const QString& exceptionType,
                  const QStringList& stack, const QStringList& rawStack) override
    {
        calls << QStringLiteral("SetError(%1|%2|%3|%4)").arg(code).arg(message, where, exceptionType);
        errorStack = stack;
        errorRawStack = rawStack;
    }
    void WriteFile(const QString& reportName) override
    {
        // Noted before the throw, so a failing write still counts as a call.
        calls << "WriteFile(" + reportName + ")";
        if (failWrite)
            throw std::runtime_error("the report folder is gone");
    }
    std::optional<QString> FindXML() override
    {
        calls << "FindXML";
        // A fixed path, by which the test can tell that the file found is the one passed on to
        // SendXML.
        return QStringLiteral("/reports/Report.xml");
    }
    QString SendXML(const std::optional<QString>& file, bool forHelp) override
    {
        // The flag is written as a number, so true appears as 1, and a missing file as "none".
        calls << QStringLiteral("SendXML(%1,%2)").arg(file.value_or("none")).arg(forHelp);
        return {};
    }
    QStringList calls;
    QStringList errorStack, errorRawStack;
    bool failWrite = false;
};

class AppExceptionsTest : public AppFixture {
protected:
    app::App& makeAppWithReports()
    {
        app::AppEnvironment env = environment();
        env.reports = &reports;
        // Quitting only counts, so the test goes on and can see that it happened exactly once.
        env.quit = [this] { ++quits; };
        m_app = std::make_unique<app::App>(env);
        return *m_app;
    }
    void setConsent(bool on) { globals.gNewPrefs->SetValue(QStringLiteral("shareInformation"), on); }
    // Really throws and catches the error, so the handler gets a pointer like one taken in a catch
    // block. The static type E is kept, which the type name in the box depends on.
    template <typename E>
    static std::exception_ptr thrown(E error)
    {
        try {
            throw error;
        } catch (...) {
            return std::current_exception();
        }
    }
    // The box's lines up to "Stack", and the stack lines after it.
    std::pair<QStringList, QStringList> shownBox() const
    {
        if (dialogs.shown().empty())
            return {};
        const QStringList lines = dialogs.shown().front().message.split('\n');
        // The "Stack" line itself goes to the first half. If it were missing, indexOf would give
        // -1, the first half would be empty and all lines would land in the second.
        const qsizetype stack = lines.indexOf("Stack");
        return {lines.mid(0, stack + 1), lines.mid(stack + 1)};
    }

    RecordingReports reports;
    int quits = 0;

private:
    std::unique_ptr<app::App> m_app;
};

// The layout is fixed even when parts are empty: an empty type leaves a blank line, an empty
// message keeps the blank after the equals sign, and without stack lines the text ends at "Stack"
// with no line break.
TEST(UnhandledExceptionText, LineByLine)
{
    EXPECT_EQ(app::unhandledExceptionText("NilObjectException", 0, "", {"main", "run()"}),
              "App.UnhandledException\nNilObjectException\nError = 0\nMessage = \n\nStack\nmain\nrun()");
    EXPECT_EQ(app::unhandledExceptionText("std::out_of_range", -5, "vector::at", {}),
              "App.UnhandledException\nstd::out_of_range\nError = -5\nMessage = vector::at\n\nStack");
    EXPECT_EQ(app::unhandledExceptionText("", 12, "x", {"f"}),
              "App.UnhandledException\n\nError = 12\nMessage = x\n\nStack\nf");
}

// In a raw name the part after the first percent sign is the result and the part after the second
// the parameters. So "%b%o<zentyr.app.App>" becomes a Function with one parameter "as boolean",
// and "%%" a Sub without either. The library line and "main" are dropped, which leaves two lines
// of four.
TEST(UnhandledExceptionStack, CleanedLinesAreTheReadableDeclarations)
{
    const QStringList raw = {
        "zentyr.app.App.DoActivate%%",
        "zentyr.app.App.Event_Open%b%o<zentyr.app.App>",
        "/usr/lib/libc.so.6(+0x271ca) [0x7f01]",  // no symbol: cleans to nothing
        "main",
    };
    EXPECT_EQ(app::cleanStack(raw),
              QStringList({"Sub zentyr.app.App.DoActivate()",
                           "Function zentyr.app.App.Event_Open( zentyr.app.App ) as boolean"}));
    EXPECT_TRUE(app::cleanStack({}).isEmpty());
    // Our exceptions carry the stack of the place that made them.
    const app::RuntimeException made(app::ExceptionKind::NilObject);
    EXPECT_FALSE(made.stack().isEmpty());
}

// Specific kinds have to be tried before general ones: std::out_of_range is also a
// std::logic_error, yet it must give 7 and not the 21 of a plain logic_error. Only the end of the
// program answers true. These codes belong to the kind and are not the "Error =" number of the
// box, where a nil object shows 0 and not 5.
TEST(GetExceptionData, KindsInTheTablesOrder)
{
    using K = app::ExceptionKind;
    const struct {
        const char* name;
        std::exception_ptr error;
        int64_t code;
        const char* kind;
        bool result;
    } rows[] = {
        {"our out of bounds", std::make_exception_ptr(app::RuntimeException(K::OutOfBounds)), 7, "OutOfBoundsException",
         false},
        {"the library's out of range", std::make_exception_ptr(std::out_of_range("at")), 7, "OutOfBoundsException",
         false},
        {"end of program", std::make_exception_ptr(app::RuntimeException(K::End)), 20, "EndException", true},
        {"nil object", std::make_exception_ptr(app::RuntimeException(K::NilObject)), 5, "NilObjectException", false},
        {"a failed cast", std::make_exception_ptr(std::bad_cast()), 1, "IllegalCastException", false},
        {"out of memory", std::make_exception_ptr(std::bad_alloc()), 8, "OutOfMemoryException", false},
        {"a bad pattern", std::make_exception_ptr(std::regex_error(std::regex_constants::error_paren)), 10,
         "RegExException", false},
        {"XML reader", std::make_exception_ptr(app::RuntimeException(K::XMLReader)), 19, "XMLReaderException", false},
        {"another standard exception", std::make_exception_ptr(std::logic_error("x")), 21, "UnknownException", false},
        {"not an exception class", std::make_exception_ptr(42), 21, "UnknownException", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts at a value that no row expects, so a code left unwritten fails.
        int64_t code = -1;
        QString kind;
        EXPECT_EQ(app::App::GetExceptionData(row.error, code, kind), row.result);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(kind, row.kind);
    }
}

TEST_F(AppExceptionsTest, WithConsentTheBoxThenTheReportThenTheQuit)
{
    setConsent(true);
    app::App& app = makeAppWithReports();
    // The answer has to be queued before the handler runs, because the handler shows its box and
    // takes the answer within the same call.
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    EXPECT_TRUE(app.Event_UnhandledException(thrown(app::RuntimeException(app::ExceptionKind::NilObject))));

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Message);
    const auto [head, stack] = shownBox();
    EXPECT_EQ(head,
              QStringList({"App.UnhandledException", "NilObjectException", "Error = 0", "Message = ", "", "Stack"}));
    EXPECT_FALSE(stack.isEmpty());
    // This exception has no message of its own, so the report gets "UnhandledException" in its
    // place, while the box shows the message as empty.
    EXPECT_EQ(reports.calls,
              QStringList({"SetError(0|UnhandledException|App.UnhandledException|NilObjectException)",
                           "WriteFile(Report)", "FindXML", "SendXML(/reports/Report.xml,1)"}));
    // The report must carry the same cleaned lines that the user saw in the box.
    EXPECT_EQ(reports.errorStack, stack);
    // Cleaning can only drop lines, so the raw stack is at least as long as the shown one.
    EXPECT_GE(reports.errorRawStack.size(), stack.size());
    EXPECT_EQ(quits, 1);
}

TEST_F(AppExceptionsTest, AStandardExceptionKeepsItsMessageAndType)
{
    setConsent(true);
    app::App& app = makeAppWithReports();
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    EXPECT_TRUE(app.Event_UnhandledException(thrown(std::out_of_range("vector::_M_range_check"))));
    // Skips the title line and takes the type, error and message lines. A standard exception has
    // no number of its own, so the error is 0.
    EXPECT_EQ(shownBox().first.mid(1, 3),
              QStringList({"std::out_of_range", "Error = 0", "Message = vector::_M_range_check"}));
    // Stops the test here if nothing was reported, since the next line reads the first entry.
    ASSERT_FALSE(reports.calls.isEmpty());
    EXPECT_EQ(reports.calls[0], "SetError(0|vector::_M_range_check|App.UnhandledException|std::out_of_range)");
}

TEST_F(AppExceptionsTest, WithoutConsentNothingIsReported)
{
    setConsent(false);
    app::App& app = makeAppWithReports();
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    // Made with a message and a number, to show that both reach the box.
    EXPECT_TRUE(app.Event_UnhandledException(thrown(app::RuntimeException(app::ExceptionKind::KeyNotFound, "k", 3))));
    EXPECT_EQ(shownBox().first.mid(1, 3), QStringList({"KeyNotFoundException", "Error = 3", "Message = k"}));
    // Without consent not even SetError may be called, yet the box and the quit stay the same.
    EXPECT_TRUE(reports.calls.isEmpty());
    EXPECT_EQ(quits, 1);
}

TEST_F(AppExceptionsTest, AFailingReportModuleStillQuits)
{
    setConsent(true);
    reports.failWrite = true;
    app::App& app = makeAppWithReports();
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    EXPECT_TRUE(app.Event_UnhandledException(thrown(app::RuntimeException(app::ExceptionKind::XML))));
    // The calls are SetError and the WriteFile that throws. The handler has to catch that error
    // itself, or FindXML would be skipped but the quit lost too.
    EXPECT_EQ(reports.calls.size(), 2) << "nothing after the failing write";
    EXPECT_EQ(dialogs.shown().size(), 1u) << "no further message";
    EXPECT_EQ(quits, 1);
}

TEST_F(AppExceptionsTest, TheWhitePointFailureAlertsAndQuits)
{
    app::App& app = makeAppWithReports();
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    app.DoHandleWindowsError999();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Alert);
    // Only the start of the text is fixed, so what follows it may change without breaking the
    // test.
    EXPECT_TRUE(dialogs.shown()[0].message.startsWith("Error adjusting whitepoint."));
    EXPECT_EQ(dialogs.shown()[0].buttons.size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].checkBoxText.isEmpty());
    EXPECT_EQ(quits, 1);
}

}  // namespace
