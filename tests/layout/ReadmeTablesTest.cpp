// A folder's README lists its files in a table whose first column is "file" ("| file | what |"):
// each name there is a file of that folder or one below it, so a file that moved takes its row
// along.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The first cell of a table's row, without the spaces around it.
std::string firstCell(const std::string& line)
{
    const std::string cell = line.substr(1, line.find('|', 1) - 1);
    const size_t from = cell.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : cell.substr(from, cell.find_last_not_of(' ') - from + 1);
}

// "README:line: `name` is no file of folder/ or below" for every row that names a missing file.
std::vector<std::string> rowsWithoutFiles(const fs::path& root, const fs::path& readme)
{
    const fs::path folder = readme.parent_path();
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    const auto isFile = [&](const std::string& name) {
        if (name.find('/') != std::string::npos)
            return fs::exists(folder / name) || fs::exists(folder / (name + ".h")) || fs::exists(folder / (name + ".cpp"));
        return names.contains(name) || names.contains(name + ".h") || names.contains(name + ".cpp");
    };
    std::vector<std::string> offences;
    std::ifstream in(readme);
    std::string line;
    bool inTable = false;
    const std::regex quoted("`([^`]+)`");
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.starts_with("|")) {
            inTable = false;
            continue;
        }
        // The head of a table of files; the row below it is its rule.
        if (!inTable && firstCell(line) == "file") {
            inTable = true;
            continue;
        }
        if (!inTable || line.starts_with("|---"))
            continue;
        const std::string first = firstCell(line);
        for (std::sregex_iterator it(first.begin(), first.end(), quoted), end; it != end; ++it) {
            const std::string name = (*it)[1].str();
            if (!isFile(name))
                offences.push_back(fs::relative(readme, root).string() + ":" + std::to_string(number) + ": `" + name +
                                   "` is no file of " + fs::relative(folder, root).string() + "/ or below");
        }
    }
    return offences;
}

// Any table whose first column is "file" is a table of files, whatever the second is called; a
// table of something else names what it likes.
TEST(ReadmeTables, EveryTableOfFilesIsChecked)
{
    const fs::path root = fs::temp_directory_path() / ("readme-tables-" + std::to_string(::getpid()));
    fs::create_directories(root / "folder");
    std::ofstream(root / "folder" / "Here.cpp") << "\n";
    std::ofstream(root / "folder" / "README.md") << "| file | what |\n|---|---|\n| `Here` | there |\n| `Gone` | not |\n"
                                                 << "\n| file | what it holds |\n|---|---|\n| `Lost.h` | not |\n"
                                                 << "\n| name | what |\n|---|---|\n| `Elsewhere` | anything |\n";
    const std::vector<std::string> offences = rowsWithoutFiles(root, root / "folder" / "README.md");
    fs::remove_all(root);
    EXPECT_EQ(offences, (std::vector<std::string>{"folder/README.md:4: `Gone` is no file of folder/ or below",
                                                  "folder/README.md:8: `Lost.h` is no file of folder/ or below"}));
}

TEST(ReadmeTables, EveryFileAFolderListsLiesInThatFolder)
{
    const char* source = std::getenv("ZENTYR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path root(source);
    std::string offences;
    int readmes = 0;
    for (const char* top : {"common", "platform", "sim", "photrix", "lutorix", "zentyrcal", "zentyrcalqorvel",
                            "zentyrtray", "zentyrengage"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.path().filename() != "README.md")
                continue;
            ++readmes;
            for (const std::string& offence : rowsWithoutFiles(root, entry.path()))
                offences += offence + "\n";
        }
    }
    EXPECT_GT(readmes, 10) << "the scan found almost no READMEs";
    EXPECT_TRUE(offences.empty()) << offences;
}

}  // namespace
