#include "tests/layout/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace zentyr::layout {
namespace {

const std::vector<std::string> kPrograms{"zentyrcal/", "zentyrcalqorvel/", "zentyrtray/", "zentyrengage/"};

std::vector<std::string> plus(std::vector<std::string> list, const std::vector<std::string>& more)
{
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return path.starts_with(p); });
}

bool isSource(const std::filesystem::path& path)
{
    static const std::vector<std::string> kExtensions{".h", ".hpp", ".cpp", ".cc", ".c", ".in"};
    return std::find(kExtensions.begin(), kExtensions.end(), path.extension().string()) != kExtensions.end();
}

bool isBuildFile(const std::filesystem::path& path) { return path.filename() == "CMakeLists.txt"; }

std::vector<SourceFile> collect(const std::filesystem::path& folder, const std::filesystem::path& nameRoot,
                                bool (*wanted)(const std::filesystem::path&) = isSource)
{
    std::vector<SourceFile> found;
    if (!std::filesystem::is_directory(folder))
        return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && wanted(entry.path()))
            found.push_back({entry.path(), entry.path().lexically_relative(nameRoot).generic_string()});
    }
    std::sort(found.begin(), found.end(), [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
    return found;
}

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
        for (int number = 1; std::getline(in, line); ++number)
            check(file, number, line, offences);
    }
    return offences;
}

}  // namespace

const std::vector<IncludeRule>& houseRules()
{
    static const std::vector<IncludeRule> rules{
        {"the ground floor stands on nothing above it",
         {"common/base/", "common/colour/", "common/xml/", "common/texts/"},
         plus({"platform/", "sim/", "common/store/", "common/plugins/", "common/ui/", "photrix/", "lutorix/"},
              kPrograms),
         {}},
        {"the platform stands on the ground floor only",
         {"platform/"},
         plus({"common/store/", "common/plugins/", "common/ui/", "sim/", "photrix/", "lutorix/"}, kPrograms),
         {}},
        {"the plug-in proxies stand on floors 1-2 and the display records",
         {"common/plugins/"},
         plus({"common/", "sim/", "photrix/", "lutorix/"}, kPrograms),
         {"common/base/", "common/colour/", "common/xml/", "common/texts/", "common/store/records/",
          "common/plugins/"}},
        {"the shared dialogs never include the update windows", {"common/ui/"}, {"common/net/windows/"}, {}},
        {"the plug-in cores never include each other", {"photrix/"}, {"lutorix/"}, {}},
        {"the plug-in cores never include each other", {"lutorix/"}, {"photrix/"}, {}},
        {"programs reach the simulation only through its attach call", kPrograms, {"sim/"}, {"sim/attach/"}},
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
        {"the tray includes no other program",
         {"zentyrtray/"},
         {"zentyrcal/", "zentyrcalqorvel/", "zentyrengage/"},
         {}},
    };
    return rules;
}

std::vector<SourceFile> sourcesUnder(const std::filesystem::path& root, const std::vector<std::string>& folders)
{
    return collectUnder(root, folders, isSource);
}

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

std::vector<SourceFile> buildFilesUnder(const std::filesystem::path& root, const std::vector<std::string>& folders)
{
    return collectUnder(root, folders, isBuildFile);
}

std::vector<std::string> offendingLinks(const std::vector<SourceFile>& files, const std::vector<LinkRule>& rules)
{
    return checkLines(files,
                      [&](const SourceFile& file, int number, std::string line, std::vector<std::string>& offences) {
                          line = line.substr(0, line.find('#'));
                          for (const LinkRule& rule : rules) {
                              if (!startsWithAny(file.name, rule.folders))
                                  continue;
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

std::vector<SourceFile> generatedSourcesUnder(const std::filesystem::path& outputRoot, const std::string& folder)
{
    std::vector<SourceFile> found = collect(outputRoot, outputRoot);
    for (SourceFile& source : found)
        source.name = folder + source.file.filename().generic_string();
    return found;
}

std::vector<std::string> offendingIncludes(const std::vector<SourceFile>& files, const std::vector<IncludeRule>& rules)
{
    static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    return checkLines(
        files, [&](const SourceFile& source, int number, const std::string& line, std::vector<std::string>& offences) {
            std::smatch match;
            if (!std::regex_search(line, match, kInclude))
                return;
            const std::string included = std::filesystem::path(match[1].str()).lexically_normal().generic_string();
            for (const IncludeRule& rule : rules) {
                if (startsWithAny(source.name, rule.folders) && startsWithAny(included, rule.forbidden) &&
                    !startsWithAny(included, rule.allowed))
                    offences.push_back(source.name + ":" + std::to_string(number) + ": includes \"" + included +
                                       "\" (" + rule.name + ")");
            }
        });
}

}  // namespace zentyr::layout
