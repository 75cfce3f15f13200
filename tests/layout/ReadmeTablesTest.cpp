// A folder's README lists its files in a "| file | what |" table: each name there is a file of
// that folder or one below it, so a file that moved takes its row along.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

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
        if (line.starts_with("| file | what |")) {
            inTable = true;
            continue;
        }
        if (!line.starts_with("|")) {
            inTable = false;
            continue;
        }
        if (!inTable || line.starts_with("|---"))
            continue;
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(first.begin(), first.end(), quoted), end; it != end; ++it) {
            const std::string name = (*it)[1].str();
            if (!isFile(name))
                offences.push_back(fs::relative(readme, root).string() + ":" + std::to_string(number) + ": `" + name +
                                   "` is no file of " + fs::relative(folder, root).string() + "/ or below");
        }
    }
    return offences;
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
