/*
 * Holds the tables of what a source folder may include, link, mirror or write, and the checks that
 * hold files against them. The finders turn folders into lists of files named relative to a root;
 * a check takes such a list with a table and returns one text per offence, so an empty result
 * means the rules are kept. Nothing is compiled or preprocessed: lines are read as text and
 * folders are compared as string prefixes, so the names must be relative to the root the tables
 * assume, with forward slashes, and a folder must end in '/'.
 */
#include "tests/layout/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <utility>

namespace zentyr::layout {
namespace {

// The closing slash keeps the prefixes apart: without it "zentyrcal" would also match
// "zentyrcalqorvel/app/".
const std::vector<std::string> kPrograms{"zentyrcal/", "zentyrcalqorvel/", "zentyrtray/", "zentyrengage/"};

// The list is taken by value, so the caller's own stays as it was; duplicates are kept.
std::vector<std::string> plus(std::vector<std::string> list, const std::vector<std::string>& more)
{
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

// The name must be spelled as in kPrograms, slash included; any other text gives back all four.
std::vector<std::string> otherPrograms(const std::string& program)
{
    std::vector<std::string> others;
    std::copy_if(kPrograms.begin(), kPrograms.end(), std::back_inserter(others),
                 [&](const std::string& p) { return p != program; });
    return others;
}

// An empty list matches nothing, which is why a rule with no exemptions or allowances can leave
// those lists empty.
bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return path.starts_with(p); });
}

// Goes by the last extension, in exact letter case: "Config.h.in" counts through ".in", while
// "A.H" does not.
bool isSource(const std::filesystem::path& path)
{
    static const std::vector<std::string> kExtensions{".h", ".hpp", ".cpp", ".cc", ".c", ".in"};
    return std::find(kExtensions.begin(), kExtensions.end(), path.extension().string()) != kExtensions.end();
}

bool isBuildFile(const std::filesystem::path& path) { return path.filename() == "CMakeLists.txt"; }

// Walks the whole tree below folder and names what it finds relative to nameRoot, which may lie
// higher: with the root as nameRoot, a file found in common/net keeps the name "common/net/A.h"
// that the rules are written for.
std::vector<SourceFile> collect(const std::filesystem::path& folder, const std::filesystem::path& nameRoot,
                                bool (*wanted)(const std::filesystem::path&) = isSource)
{
    std::vector<SourceFile> found;
    // A missing folder gives an empty list, not an error; the iterator would throw on it.
    if (!std::filesystem::is_directory(folder))
        return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && wanted(entry.path()))
            found.push_back({entry.path(), entry.path().lexically_relative(nameRoot).generic_string()});
    }
    // The directory iterator promises no order; sorting keeps the list of offences the same from
    // run to run.
    std::sort(found.begin(), found.end(), [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
    return found;
}

// Sorted within each folder, with the folders in the order given. If one of them lies inside
// another, its files come twice and so do their offences.
std::vector<SourceFile> collectUnder(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                     bool (*wanted)(const std::filesystem::path&))
{
    std::vector<SourceFile> all;
    for (const std::string& folder : folders) {
        const auto found = collect(root / folder, root, wanted);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

// Hands every line of every file to `check`; a file that cannot be read is an offence itself.
template <typename Check>
std::vector<std::string> checkLines(const std::vector<SourceFile>& files, Check check)
{
    std::vector<std::string> offences;
    for (const SourceFile& file : files) {
        std::ifstream in(file.file);
        if (!in) {
            offences.push_back(file.name + ": cannot be read");
            continue;
        }
        std::string line;
        // Lines count from 1, as editors show them. The check appends to the shared list itself,
        // so one line may give several offences.
        for (int number = 1; std::getline(in, line); ++number)
            check(file, number, line, offences);
    }
    return offences;
}

// What an #include line names, normalised; empty for any other line.
std::string includedPath(const std::string& line)
{
    // Takes the quoted and the angled form. Only blanks may stand before the '#', so an include
    // behind // is passed over.
    static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::smatch match;
    if (!std::regex_search(line, match, kInclude))
        return {};
    // Normalising settles detours before any prefix is compared: "common/ui/../net/A.h" becomes
    // "common/net/A.h" and is judged as part of common/net/.
    return std::filesystem::path(match[1].str()).lexically_normal().generic_string();
}

// The folder of a path with its trailing '/'.
std::string folderOf(const std::string& path)
{
    // "common/net/A.h" gives "common/net/"; a bare "A.h" gives an empty text, which stands on no
    // floor.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The floor a folder stands on, or -1.
int floorOf(const FloorRule& rule, const std::string& folder)
{
    for (std::size_t i = 0; i < rule.floors.size(); ++i) {
        const Floor& floor = rule.floors[i];
        // Two ways to belong: folders must match exactly, trees take whatever lies below them. A
        // new subfolder of a folder listed exactly is therefore on no floor until it gets an
        // entry. The first floor that fits wins.
        if (std::find(floor.folders.begin(), floor.folders.end(), folder) != floor.folders.end() ||
            startsWithAny(folder, floor.trees))
            return static_cast<int>(i);
    }
    return -1;
}

// The shared services among themselves: each folder includes of the others only those named
// beside it (the floor table alone lets any of them include any other; the plug-in proxies
// have their own rule above).
const std::vector<std::pair<std::string, std::vector<std::string>>> kSharedServicesOrder{
    {"common/store/prefs/", {}},
    {"common/store/records/", {"common/store/prefs/"}},
    {"common/store/monitordb/", {"common/store/prefs/", "common/net/"}},
    {"common/store/device/", {"common/store/prefs/", "common/store/records/", "common/store/monitordb/"}},
    {"common/ui/builder/", {}},
    {"common/ui/", {"common/ui/builder/", "common/store/prefs/", "common/net/"}},
    {"common/ui/graph/", {"common/ui/builder/"}},
    {"common/net/", {"common/store/prefs/", "common/store/records/"}},
    {"common/net/windows/", {"common/net/", "common/store/prefs/", "common/ui/", "common/ui/builder/"}},
};

// One rule per row: the folder's own files (not its subfolders'), the other rows' folders
// forbidden but for its own and those it names.
std::vector<IncludeRule> sharedServicesOrder()
{
    std::vector<IncludeRule> rules;
    for (const auto& [folder, named] : kSharedServicesOrder) {
        // The row's own folder is allowed from the start, along with those it names, so that the
        // loop can forbid the other rows without looking at the names.
        IncludeRule rule{"the shared services keep their inner order", {folder}, {}, plus({folder}, named), {}};
        for (const auto& [other, unused] : kSharedServicesOrder) {
            (void)unused;
            if (other == folder)
                continue;
            // folders matches by prefix, so the row for "common/ui/" would also catch the files of
            // "common/ui/builder/" and "common/ui/graph/". Exempting them leaves those files to
            // their own rows.
            if (other.starts_with(folder))
                rule.exempt.push_back(other);
            // Named folders land here too, and the allowed list then wins. It also works by
            // prefix: "common/ui/" names "common/net/", which lets "common/net/windows/" through
            // as well, so the house rule on the update windows has to forbid that separately.
            rule.forbidden.push_back(other);
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

}  // namespace

// The hand-written rules followed by those derived from kSharedServicesOrder. A rule bars one
// direction only, hence the two rows that keep photrix/ and lutorix/ apart. The rules are
// independent: an include that breaks two of them is reported twice.
const std::vector<IncludeRule>& houseRules()
{
    // What the floor tables cannot say: folders of one floor kept apart, and floors a folder
    // skips on its way down.
    static const std::vector<IncludeRule> rules{
        {"the plug-in proxies stand on floors 1-2 and the display records",
         {"common/plugins/"},
         {"common/"},
         {"common/base/", "common/colour/", "common/xml/", "common/texts/", "common/store/records/",
          "common/plugins/"}},
        {"the shared dialogs never include the update windows", {"common/ui/"}, {"common/net/windows/"}, {}},
        {"the plug-in cores never include each other", {"photrix/"}, {"lutorix/"}, {}},
        {"the plug-in cores never include each other", {"lutorix/"}, {"photrix/"}, {}},
        {"the plug-in cores stand on no simulation", {"photrix/", "lutorix/"}, {"sim/"}, {}},
        {"programs reach the simulation only through its attach call", kPrograms, {"sim/"}, {"sim/attach/"}},
        {"programs reach the plug-in cores only through the plug-in host", kPrograms, {"photrix/", "lutorix/"}, {}},
        {"the notifier's ground stands on nothing of its own above it",
         {"zentyrengage/base/"},
         {"zentyrengage/push/", "zentyrengage/toast/", "zentyrengage/app/"},
         {}},
        {"the notifier's push manager stands below the application manager",
         {"zentyrengage/push/"},
         {"zentyrengage/app/"},
         {}},
        {"the notifier's toasts stand below the application manager",
         {"zentyrengage/toast/"},
         {"zentyrengage/push/", "zentyrengage/app/"},
         {}},
        {"the ground floor's helpers stand on no text lookup", {"common/base/"}, {"common/texts/"}, {}},
        {"a program includes no other program", {"zentyrcal/"}, otherPrograms("zentyrcal/"), {}},
        {"a program includes no other program", {"zentyrcalqorvel/"}, otherPrograms("zentyrcalqorvel/"), {}},
        {"a program includes no other program", {"zentyrtray/"}, otherPrograms("zentyrtray/"), {}},
        {"a program includes no other program", {"zentyrengage/"}, otherPrograms("zentyrengage/"), {}},
    };
    // Built on the first call, from rules, which must be initialised before it; the returned
    // reference stays valid until the program ends.
    static const std::vector<IncludeRule> all = [] {
        std::vector<IncludeRule> list = rules;
        const std::vector<IncludeRule> order = sharedServicesOrder();
        list.insert(list.end(), order.begin(), order.end());
        return list;
    }();
    return all;
}

// Floors are listed from the lowest up, and the place in the list is the height: a file may
// include from its own floor or below. In the shared table common/net/ is on floor 2 and the
// programs on floor 5, so an include of zentyrcal/ from there is an offence. The programs are
// listed there as a target only, since that table's roots leave their files out. Inserting a floor
// in the middle raises those after it.
const std::vector<FloorRule>& floorRules()
{
    static const std::vector<FloorRule> rules{
        {"the shared floors",
         {"common/", "platform/", "sim/", "photrix/", "lutorix/"},
         {
             {"the ground floor", {"common/base/", "common/colour/", "common/xml/", "common/texts/"}},
             {"the platform",
              {"platform/colordevice/", "platform/display/", "platform/display/x11/", "platform/plugin/",
               "platform/process/", "platform/system/", "platform/usb/"}},
             {"the shared services",
              {"common/store/prefs/", "common/store/records/", "common/store/monitordb/", "common/store/device/",
               "common/plugins/", "common/ui/builder/", "common/ui/", "common/ui/graph/", "common/net/",
               "common/net/windows/"}},
             {"the simulation", {"sim/panel/", "sim/colorimeter/", "sim/chart/", "sim/monitor/", "sim/attach/"}},
             {"the plug-in cores", {"photrix/", "lutorix/"}},
             {"the programs", {}, kPrograms},
         }},
        {"the calibration program's floors",
         {"zentyrcal/"},
         {
             {"the tools and the image import", {"zentyrcal/tools/", "zentyrcal/proof/import/"}},
             {"the engine and the image canvases", {"zentyrcal/engine/", "zentyrcal/proof/canvas/"}},
             {"the pages' kit", {"zentyrcal/pagekit/"}},
             {"the device preview", {"zentyrcal/proof/"}},
             // A page reaches the application only through the wizard's spine: WizardApp, the
             // sheet, the page base, MainWindowAccess and its own world.
             {"the wizard's spine", {"zentyrcal/wizard/"}},
             {"the wizard pages", {"zentyrcal/pages/"}},
             {"the application layer", {"zentyrcal/app/"}},
             {"the shell", {"zentyrcal/"}},
         }},
        {"the analysis program's floors",
         {"zentyrcalqorvel/"},
         {
             {"the value texts and the report's controls",
              {"zentyrcalqorvel/valuetexts/", "zentyrcalqorvel/report/controls/", "zentyrcalqorvel/report/chartkit/",
               "zentyrcalqorvel/report/text/"}},
             {"the engine", {"zentyrcalqorvel/engine/"}},
             {"the analyses and the application layer", {"zentyrcalqorvel/analyses/", "zentyrcalqorvel/app/"}},
             {"the report's reading", {"zentyrcalqorvel/report/reading/"}},
             {"the report window", {"zentyrcalqorvel/report/window/"}},
             {"the report's charts and the measuring windows",
              {"zentyrcalqorvel/report/charts/", "zentyrcalqorvel/windows/measuring/"}},
             {"the main window", {"zentyrcalqorvel/windows/main/"}},
             {"the shell", {"zentyrcalqorvel/"}},
         }},
        {"the tray's floors",
         {"zentyrtray/"},
         {
             {"the application object and its services", {"zentyrtray/core/"}},
             {"the dialogs and the background tasks", {"zentyrtray/dialogs/", "zentyrtray/tasks/"}},
             {"the preferences, the profile management and the program layer",
              {"zentyrtray/prefs/", "zentyrtray/profiles/", "zentyrtray/app/"}},
             {"the shell", {"zentyrtray/"}},
         }},
    };
    return rules;
}

// root has to be the folder that holds common/, platform/ and the programs, because the names are
// made relative to it.
std::vector<SourceFile> sourcesUnder(const std::filesystem::path& root, const std::vector<std::string>& folders)
{
    return collectUnder(root, folders, isSource);
}

// Folders here are those of the build files, and the targets are names looked for in their text. A
// new program catalogue has to be added to the rows of those that must not link it.
const std::vector<LinkRule>& linkRules()
{
    static const std::vector<LinkRule> rules{
        {"the tray links only its own text catalogue", {"zentyrtray/"}, {"zentyrcal_texts", "zentyrengage_texts"}},
        {"the notifier links only its own text catalogue", {"zentyrengage/"}, {"zentyrcal_texts"}},
        {"only the notifier links the notifier's text catalogue",
         {"zentyrcal/", "zentyrcalqorvel/"},
         {"zentyrengage_texts"}},
        {"only the tray links the tray's text catalogue",
         {"zentyrcal/", "zentyrcalqorvel/", "zentyrengage/"},
         {"zentyrtray_texts"}},
        // A program's catalogue loaded by a shared library would sit beside another program's
        // own, both defining the same functions: shared code asks texts::catalogueText instead.
        {"the shared libraries link no program's text catalogue",
         {"common/base/", "common/colour/", "common/xml/", "common/store/", "common/plugins/", "common/ui/",
          "common/net/", "platform/", "sim/", "photrix/", "lutorix/"},
         {"zentyrcal_texts", "zentyrtray_texts", "zentyrengage_texts"}},
    };
    return rules;
}

// The empty product root means that a test folder without its "tests/" must be a product folder as
// it stands: tests/common/net/ answers to common/net/. The exempt folders are excused with
// whatever lies below them.
const std::vector<MirrorRule>& mirrorRules()
{
    static const std::vector<MirrorRule> rules{
        {"a test folder mirrors a product folder",
         "tests/",
         "",
         {"tests/support/", "tests/fuzz/", "tests/e2e/", "tests/layout/", "tests/data/"}},
    };
    return rules;
}

// Works on file names alone and opens nothing. Folders are known through the files in them, so a
// product folder holding no listed file does not count as one to mirror.
std::vector<std::string> unmirroredTestFolders(const std::vector<SourceFile>& tests,
                                               const std::vector<SourceFile>& products,
                                               const std::vector<MirrorRule>& rules)
{
    std::vector<std::string> offences;
    for (const MirrorRule& rule : rules) {
        std::set<std::string> productFolders;
        // A folder of product folders counts too: tests/common/store/ tests the four store folders.
        for (const SourceFile& product : products) {
            if (!product.name.starts_with(rule.productRoot))
                continue;
            // Adds the folder and its parents: "common/store/prefs/A.h" enters
            // "common/store/prefs/", "common/store/" and "common/". Dropping the last character
            // removes the closing slash, so that folderOf finds the parent; an empty text ends the
            // climb.
            for (std::string folder = folderOf(product.name).substr(rule.productRoot.size()); !folder.empty();
                 folder = folderOf(folder.substr(0, folder.size() - 1)))
                productFolders.insert(folder);
        }
        // Lets a folder be reported once, under the first of its tests, however many it holds.
        std::set<std::string> named;
        for (const SourceFile& test : tests) {
            if (!test.name.starts_with(rule.testRoot))
                continue;
            const std::string folder = folderOf(test.name);
            if (startsWithAny(folder, rule.exempt))
                continue;
            // The order of the two conditions counts: a folder is entered in named only when it
            // mirrors nothing. A test lying directly in tests/ leaves an empty text, which is
            // never in the set, so it is reported as well.
            if (!productFolders.contains(folder.substr(rule.testRoot.size())) && named.insert(folder).second)
                offences.push_back(test.name + ": " + folder + " mirrors no product folder (" + rule.name + ")");
        }
    }
    return offences;
}

std::vector<SourceFile> buildFilesUnder(const std::filesystem::path& root, const std::vector<std::string>& folders)
{
    return collectUnder(root, folders, isBuildFile);
}

std::vector<std::string> offendingLinks(const std::vector<SourceFile>& files, const std::vector<LinkRule>& rules)
{
    return checkLines(files,
                      [&](const SourceFile& file, int number, std::string line, std::vector<std::string>& offences) {
                          // Cuts off the comment, so that a target mentioned there does not count.
                          // With no '#', find gives npos and substr keeps the whole line.
                          line = line.substr(0, line.find('#'));
                          for (const LinkRule& rule : rules) {
                              if (!startsWithAny(file.name, rule.folders))
                                  continue;
                              // The target goes into the pattern unescaped, so it must be made of
                              // letters, digits and underscores. Any mention on the line counts,
                              // whatever command it belongs to.
                              for (const std::string& target : rule.forbiddenTargets) {
                                  // The whole name only: zentyrcal_texts_extra would be another target.
                                  const std::regex word("(^|[^A-Za-z0-9_])" + target + "($|[^A-Za-z0-9_])");
                                  if (std::regex_search(line, word))
                                      offences.push_back(file.name + ":" + std::to_string(number) + ": names " +
                                                         target + " (" + rule.name + ")");
                              }
                          }
                      });
}

// Generated files lie in the build tree, where no rule would match them. Each is renamed as if it
// stood directly in folder: with "common/ui/", a file at x/y/A.h becomes "common/ui/A.h". The file
// path is left alone, as it is still needed for reading; folder must bring its closing slash.
std::vector<SourceFile> generatedSourcesUnder(const std::filesystem::path& outputRoot, const std::string& folder)
{
    std::vector<SourceFile> found = collect(outputRoot, outputRoot);
    for (SourceFile& source : found)
        source.name = folder + source.file.filename().generic_string();
    return found;
}

std::vector<std::string> offendingIncludes(const std::vector<SourceFile>& files, const std::vector<IncludeRule>& rules)
{
    return checkLines(
        files, [&](const SourceFile& source, int number, const std::string& line, std::vector<std::string>& offences) {
            const std::string included = includedPath(line);
            if (included.empty())
                return;
            for (const IncludeRule& rule : rules) {
                // The exemption beats the folder and the allowance beats the ban. For a file in
                // zentyrcal/app/, "sim/attach/A.h" falls under the forbidden "sim/" but is
                // allowed, while "sim/panel/A.h" is an offence. A header named without a folder
                // matches no forbidden prefix.
                if (startsWithAny(source.name, rule.folders) && !startsWithAny(source.name, rule.exempt) &&
                    startsWithAny(included, rule.forbidden) && !startsWithAny(included, rule.allowed))
                    offences.push_back(source.name + ":" + std::to_string(number) + ": includes \"" + included +
                                       "\" (" + rule.name + ")");
            }
        });
}

// Checks in two steps for each table: first that a file stands on some floor, then that its
// includes do not reach above that floor.
std::vector<std::string> offendingFloors(const std::vector<SourceFile>& files, const std::vector<FloorRule>& rules)
{
    std::vector<std::string> offences;
    for (const FloorRule& rule : rules) {
        std::vector<SourceFile> mine;
        for (const SourceFile& file : files) {
            if (!startsWithAny(file.name, rule.roots))
                continue;
            // A file on no floor is reported and kept out of mine: its floor would be -1, and the
            // message below uses that number as an index.
            if (floorOf(rule, folderOf(file.name)) < 0)
                offences.push_back(file.name + ": " + folderOf(file.name) + " stands on no floor (" + rule.name + ")");
            else
                mine.push_back(file);
        }
        const auto found = checkLines(
            mine, [&](const SourceFile& source, int number, const std::string& line, std::vector<std::string>& out) {
                const std::string included = includedPath(line);
                const int includedFloor = floorOf(rule, folderOf(included));
                const int ownFloor = floorOf(rule, folderOf(source.name));
                // A line without an include, a system header or a folder of another table gives -1
                // and can never be higher. When the test holds, both numbers are valid indexes,
                // since ownFloor is at least 0 here.
                if (includedFloor > ownFloor)
                    out.push_back(source.name + ":" + std::to_string(number) + ": includes \"" + included + "\" (" +
                                  rule.name + ": " + rule.floors[ownFloor].name + ", below " +
                                  rule.floors[includedFloor].name + ")");
            });
        offences.insert(offences.end(), found.begin(), found.end());
    }
    return offences;
}

// The patterns are searched for in one line at a time. In the last, \2 repeats the accessor's own
// name: a "* title() const { return" followed by a call with "title" matches, and with "heading"
// it does not.
const std::vector<LineRule>& lineRules()
{
    // The windows, the shared ones included; the builder holds the one lookup itself.
    static const std::vector<std::string> kWindows = plus({"common/"}, kPrograms);
    // Exempt from the last two rules only; the first two bind the builder as well.
    static const std::vector<std::string> kBuilder{"common/ui/builder/"};
    static const std::vector<LineRule> rules{
        {"controls are named with ZENTYR_CONTROL, not an older dialect",
         kWindows,
         {},
         R"(\bZENTYR_(MAIN_CONTROL|REPORT_CONTROL|ACCESSOR)\b)"},
        {"a window keeps no control lookup of its own", kWindows, {}, R"(\b(findControl|controlAs)\s*[<(])"},
        {"a window finds its controls through controlLookup", kWindows, kBuilder,
         R"((^|[^\w.>])m_controls\s*\.\s*get\s*<)"},
        {"an accessor named as its control is ZENTYR_CONTROL", kWindows, kBuilder,
         R"(\*\s*(\w+::)?(\w+)\(\s*(int\s+\w+)?\s*\)\s*const\s*\{\s*return\b[^;]*\(u?"\2")"},
    };
    return rules;
}

std::vector<std::string> offendingLines(const std::vector<SourceFile>& files, const std::vector<LineRule>& rules)
{
    // Compiled once and not for each line; patterns[i] belongs to rules[i], so both must keep the
    // same order and length.
    std::vector<std::regex> patterns;
    for (const LineRule& rule : rules)
        patterns.emplace_back(rule.pattern);
    return checkLines(
        files, [&](const SourceFile& file, int number, std::string line, std::vector<std::string>& offences) {
            // The line is the lambda's own copy, cut at "//" so that a comment naming an old form
            // does not match.
            line = line.substr(0, line.find("//"));
            for (std::size_t i = 0; i < rules.size(); ++i) {
                const LineRule& rule = rules[i];
                if (startsWithAny(file.name, rule.folders) && !startsWithAny(file.name, rule.exempt) &&
                    std::regex_search(line, patterns[i]))
                    offences.push_back(file.name + ":" + std::to_string(number) + ": matches (" + rule.name + ")");
            }
        });
}

}  // namespace zentyr::layout
