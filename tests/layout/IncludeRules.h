#pragma once
// The floors of the source tree as include rules: which folders a folder's #include lines may
// not reach. Paths are relative to the repository root, with '/' separators.
#include <filesystem>
#include <string>
#include <vector>

namespace zentyr::layout {

struct IncludeRule {
    std::string name;
    std::vector<std::string> folders;    // the files this rule is about
    std::vector<std::string> forbidden;  // what their includes may not start with
    std::vector<std::string> allowed;    // exceptions inside `forbidden`
    std::vector<std::string> exempt{};   // files inside `folders` the rule leaves alone
};

const std::vector<IncludeRule>& houseRules();

// Folders by floor, lowest first: a folder includes only folders of its own floor or below. A
// floor's folders are named exactly (with their trailing '/'): a subfolder is a folder of its
// own; its trees are folders counted with every folder below them. Every folder under one of
// `roots` holding sources stands on one of the floors.
struct Floor {
    std::string name;
    std::vector<std::string> folders;
    std::vector<std::string> trees{};
};

struct FloorRule {
    std::string name;
    std::vector<std::string> roots;
    std::vector<Floor> floors;
};

const std::vector<FloorRule>& floorRules();

// One source file to check, under the name it is included by.
struct SourceFile {
    std::filesystem::path file;  // where it is read from
    std::string name;            // its path from the repository root
};

// The sources under `root` in the given top-level folders.
std::vector<SourceFile> sourcesUnder(const std::filesystem::path& root, const std::vector<std::string>& folders);
// A generator's output under `outputRoot`, named as files of `folder`, where the generator
// lives and whose floor its output stands on.
std::vector<SourceFile> generatedSourcesUnder(const std::filesystem::path& outputRoot, const std::string& folder);

// "file:line: includes \"what\" (rule)" for every include that breaks a rule.
std::vector<std::string> offendingIncludes(const std::vector<SourceFile>& files, const std::vector<IncludeRule>& rules);

// "file:line: includes \"what\" (rule: floor of the file below floor of the include)" for every
// include that reaches a floor above its file's, and "file: folder/ stands on no floor (rule)"
// for every source in a folder that no floor names.
std::vector<std::string> offendingFloors(const std::vector<SourceFile>& files, const std::vector<FloorRule>& rules);

// Targets that the CMake files of some folders may not name: each program links only its own
// text catalogue, whose modules repeat another program's names with other keys.
struct LinkRule {
    std::string name;
    std::vector<std::string> folders;
    std::vector<std::string> forbiddenTargets;
};

const std::vector<LinkRule>& linkRules();

// A test folder mirrors a product folder: every folder under `testRoot` holding sources names,
// below `testRoot`, a folder under `productRoot` holding sources or a CMake file, or such folders
// (the tests of
// zentyrcal/pagekit/ live in tests/zentyrcal/pagekit/, those of platform/plugin/ in
// tests/platform/plugin/), but for the folders of `exempt` and below, which test no one folder.
struct MirrorRule {
    std::string name;
    std::string testRoot;
    std::string productRoot;
    std::vector<std::string> exempt{};
};

const std::vector<MirrorRule>& mirrorRules();

// "file: folder/ mirrors no product folder (rule)", once for each test folder a rule finds
// no product folder for; `tests` are sources, `products` sources and CMake files, named from the
// same repository root.
std::vector<std::string> unmirroredTestFolders(const std::vector<SourceFile>& tests,
                                               const std::vector<SourceFile>& products,
                                               const std::vector<MirrorRule>& rules);

// The CMakeLists.txt files under `root` in the given top-level folders.
std::vector<SourceFile> buildFilesUnder(const std::filesystem::path& root, const std::vector<std::string>& folders);

// "file:line: names target (rule)" for every target a rule forbids; comments do not count.
std::vector<std::string> offendingLinks(const std::vector<SourceFile>& files, const std::vector<LinkRule>& rules);

// Lines that some folders may not hold: each pattern (ECMAScript, matched against the line
// without its // comment) marks a second way of doing what the house does one way.
struct LineRule {
    std::string name;
    std::vector<std::string> folders;
    std::vector<std::string> exempt;  // inside `folders`, left alone
    std::string pattern;
};

const std::vector<LineRule>& lineRules();

// "file:line: matches (rule)" for every line that a rule forbids.
std::vector<std::string> offendingLines(const std::vector<SourceFile>& files, const std::vector<LineRule>& rules);

}  // namespace zentyr::layout
