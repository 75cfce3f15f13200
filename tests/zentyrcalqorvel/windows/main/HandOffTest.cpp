// Taking the hand-off file: what is read, what is refused, and that it is gone afterwards.
#include "zentyrcalqorvel/windows/main/HandOff.h"
#include "tests/zentyrcalqorvel/windows/main/MainWindowFixture.h"

#include <sys/stat.h>

namespace zentyr::qorvel::testing {
namespace {

TEST(HandOff, TheFileIsReadOnceAsFieldsAndRemoved)
{
    const QString path = QDir::homePath() + QStringLiteral("/qorvel_startup");
    // Fields end at the first two commas and at the last one, so commas in between belong to the
    // name. "1,2,A," is 6 bytes long, so kMaxHandOffBytes - 6 digits fill the limit exactly and
    // one more digit goes over it.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList fields;
    } rows[] = {
        {"four fields", "120,80,Display A,3", {"120", "80", "Display A", "3"}},
        {"a line end and blanks around it", " \t120,80,Display A,3\r\n", {"120", "80", "Display A", "3"}},
        {"blanks inside stay", "1,2, Display A ,3", {"1", "2", " Display A ", "3"}},
        {"a name holding commas", "1,2,Studio, left, 2,3", {"1", "2", "Studio, left, 2", "3"}},
        {"two fields", "120,80", {"120", "80"}},
        {"no comma", "Display A", {}},
        {"UTF-8", "1,2,B\xC3\xBCro,2", {"1", "2", QStringLiteral("B\u00FCro"), "2"}},
        {"at the size limit",
         "1,2,A," + QByteArray(kMaxHandOffBytes - 6, '7'),
         {"1", "2", "A", QString(kMaxHandOffBytes - 6, '7')}},
        {"beyond it", "1,2,A," + QByteArray(kMaxHandOffBytes - 5, '7'), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(path, row.bytes);
        // An empty list means a file was there but was refused, while nullopt means there was no
        // file. A refused file is removed too.
        EXPECT_EQ(takeHandOff(path), std::optional<QStringList>(row.fields));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_EQ(takeHandOff(path), std::nullopt) << "nothing there";
    // Opening a pipe without a writer for reading normally blocks, so it has to be refused without
    // waiting, and removed like any other file.
    ASSERT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(takeHandOff(path), std::optional<QStringList>(QStringList()));
    EXPECT_FALSE(QFileInfo(path).isSymLink() || QFileInfo::exists(path));
}

TEST(HandOff, ANumberIsTheOneAFieldBeginsWithCutTowardZero)
{
    // Reading stops where the number does, so 12px gives 12. A leading blank gives 0, and a value
    // too large is held at the highest int.
    const std::pair<const char*, int> rows[] = {
        {"120", 120}, {"-1.5", -1},  {"3.9", 3}, {"x", 0},    {"", 0},
        {"12px", 12}, {"1e3", 1000}, {" 5", 0},  {"-0.9", 0}, {"99999999999", 2147483647}};
    for (const auto& [field, number] : rows)
        EXPECT_EQ(handOffNumber(QString::fromLatin1(field)), number) << field;
}

}  // namespace
}  // namespace zentyr::qorvel::testing
