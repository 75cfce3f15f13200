// The exception report and its table, and the error window of the libraries' reports.
#include "tests/zentyrtray/core/TrayFixture.h"

#include <new>
#include <stdexcept>
#include <typeinfo>

using namespace zentyr;
using namespace zentyr::test;
using namespace zentyr::tray;

namespace {

// Checks the two kinds of trouble the tray reports: an exception, shown with its class, number,
// message and location before the utility quits, and a library's error code, shown while the
// utility goes on. reportOf throws inside the guard and hands back the lines of the box, so a test
// can check them one by one. The table tests call the application's mapping and display functions
// directly, a row at a time.
class ErrorHandlingTest : public TrayFixture {
protected:
    std::unique_ptr<UtilityApp> app = makeApp();

    // What a method of that code shows when body throws in it.
    QStringList reportOf(int64_t code, const std::function<void()>& body)
    {
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        // The neutral value is true while the body would return false, so a true result can only
        // have come from the catch.
        const bool neutral = app->errors().guard(code, true, [&] {
            body();
            return false;
        });
        EXPECT_TRUE(neutral) << "the catch-all answers the method's neutral value";
        // back() on an empty list is undefined, so no box gives an empty list of lines and the
        // caller's size check fails instead.
        if (dialogs.shown().empty())
            return {};
        EXPECT_EQ(dialogs.shown().back().kind, ui::DialogKind::Message);
        EXPECT_EQ(dialogs.shown().back().title, boxTitle());
        return dialogs.shown().back().message.split('\n');
    }
};

// make_exception_ptr stores a copy of the static type it is given. Taking E by value keeps each
// row's own class; a parameter of a common base type would slice it, and every row would look
// alike.
template <typename E>
std::exception_ptr thrown(E error)
{
    return std::make_exception_ptr(error);
}

}  // namespace

TEST_F(ErrorHandlingTest, OurNilObjectErrorReportsEveryLineAndQuits)
{
    const QStringList lines = reportOf(30, [] { throw NilObjectException("no display object", 5); });
    // Checked before any indexing: seven fixed lines, and at least one stack frame after them.
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0],
              "Unexpected error has occurred. ZentyrTray will now quit. Please report this error and "
              "relaunch ZentyrTray.");
    EXPECT_EQ(lines[1], "NilObjectException");
    // The 5 handed to the exception's constructor; the 30 given to guard appears in the location
    // tag instead.
    EXPECT_EQ(lines[2], "Error = 5");
    EXPECT_EQ(lines[3], "Message = no display object");
    EXPECT_EQ(lines[4], "[001:030]");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Stack");
    // The number of frames depends on the call depth, so everything after the heading is searched
    // as one text.
    const QString frames = lines.mid(7).join('\n');
    EXPECT_TRUE(frames.contains("Sub zentyr.tray.TrayException.TrayException(")) << "readable, from where it was made";
    EXPECT_EQ(quits, std::vector<int>{0});
}

TEST_F(ErrorHandlingTest, LocationTagsKeepAllDigits)
{
    // Three digits are the least width, not a limit: 3 becomes 003, while 1000 keeps its four
    // digits.
    EXPECT_EQ(ErrorHandling::locationTag(1, 1000), "[001:1000]");
    EXPECT_EQ(ErrorHandling::locationTag(1, 0), "[001:000]");
    EXPECT_EQ(ErrorHandling::locationTag(14, 3), "[014:003]");
}

TEST_F(ErrorHandlingTest, ExceptionTableByClass)
{
    struct Row {
        const char* name;
        std::exception_ptr error;
        int64_t number;
        const char* text;
        bool result;
    };
    // EndException is the one class answered with true. out_of_range and bad_alloc have numbers of
    // their own, while a plain runtime_error falls to 21, as does a thrown int, which is no
    // std::exception and so has no what() to ask for.
    const Row rows[] = {
        {"keychain", thrown(KeychainException()), 4, "KeyChainException", false},
        {"XML DOM", thrown(XMLDomException()), 17, "XMLDOMException", false},
        {"XML reader", thrown(XMLReaderException()), 19, "XMLReaderException", false},
        {"bad_alloc", thrown(std::bad_alloc()), 8, "OutOfMemoryException", false},
        {"out_of_range", thrown(std::out_of_range("index")), 7, "OutOfBoundsException", false},
        {"bad_cast", thrown(std::bad_cast()), 1, "IllegalCastException", false},
        {"runtime_error", thrown(std::runtime_error("other")), 21, "UnknownException", false},
        {"not a std::exception", std::make_exception_ptr(42), 21, "UnknownException", false},
        {"end", thrown(EndException()), 20, "EndException", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set afresh to a value no row expects, so a call that left the number alone could not
        // pass.
        int64_t number = -1;
        QString text;
        EXPECT_EQ(UtilityApp::GetExceptionData(row.error, number, text), row.result);
        EXPECT_EQ(number, row.number);
        EXPECT_EQ(text, row.text);
        EXPECT_NE(number, 9);
    }
}

TEST_F(ErrorHandlingTest, AnotherExceptionsReportEndsWithTheStackLine)
{
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app->HandleExceptionByCode(thrown(std::runtime_error("disk")), 1, 0, true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const QString& message = dialogs.shown()[0].message;
    // A standard exception brings no number and no frames, so the report says Error = 0 and stops
    // after the Stack heading.
    EXPECT_TRUE(message.endsWith("\n[001:000]\n\nStack\n")) << message.toStdString();
    EXPECT_TRUE(message.contains("\nUnknownException\nError = 0\nMessage = disk\n"));
}

TEST_F(ErrorHandlingTest, DisplayErrorByTableAndTheUtilityGoesOn)
{
    struct Row {
        const char* name;
        int64_t code;
        const char* source;
        const char* where;
        const char* what;
        bool help;
    };
    // The first detail is the source's name after its last slash, then the line: "a/b/" leaves no
    // name and gives " 42". The second is the code in decimal and hexadecimal, where -1 shows all
    // 64 bits as sixteen Fs. Code 0 gives no details and no Help button.
    const Row rows[] = {
        {"code 0", 0, "a/b/c.cpp", "", "", false},
        {"code 16", 16, "a/b/c.cpp", "c.cpp 42", "16 (0x10)", true},
        {"255", 255, "c.cpp", "c.cpp 42", "255 (0xFF)", true},
        {"-1", -1, "a/c.cpp", "c.cpp 42", "-1 (0xFFFFFFFFFFFFFFFF)", true},
        {"ending in /", 16, "a/b/", " 42", "16 (0x10)", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.enqueue(ui::ScriptedAnswer::closeWithoutButton());
        // The list of shown dialogs grows from row to row, so each row counts from where it began.
        const size_t before = dialogs.shown().size();
        app->DisplayError("It failed", row.code, row.source, "42", /*fatal*/ true, 6);
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        const ui::DialogRequest& shown = dialogs.shown().back();
        EXPECT_EQ(shown.kind, ui::DialogKind::Error);
        EXPECT_EQ(shown.message, "It failed");
        EXPECT_EQ(shown.details, row.code == 0 ? QStringList() : QStringList({row.where, row.what}));
        EXPECT_EQ(shown.buttons.size(), row.help ? 2 : 1) << "Help only with a code";
    }
    EXPECT_TRUE(quits.empty()) << "the libraries' errors are never fatal";
}
