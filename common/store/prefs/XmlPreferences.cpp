/*
 * Supplies the built-in defaults of a settings store and forces one value after every file read.
 * Construction keeps the soft-proof folder and then runs the base class's open(), which brings in
 * the overrides here. Defaults go into memory only, general ones first, then the soft-proof group,
 * which can also be applied again by itself.
 */
#include "common/store/prefs/XmlPreferences.h"

#include <QFileInfo>

namespace zentyr::store {
namespace {

// Update checks start on ("SU_Check"); sharing starts off until the user agrees at the first-run
// prompt, so nothing is sent without consent ("shareInformation").
constexpr PreferenceDefault kDefaults[] = {
    {"firstRun", "True"},          {"maxDeltaE", "30"},         {"startupCounter", "0"}, {"suctionCup", "False"},
    {"followSteps", "False"},      {"showRGBSliders", "False"}, {"programMode", "2"},    {"sensorPort", "0"},
    {"sensorType", "1"},           {"ICC_FileVersion", "0"},    {"CAM_Mode", "0"},       {"profileLocation", "1"},
    {"LCD_Native", "False"},       {"netbook_left", "100"},     {"netbook_top", "100"},  {"netbook_controls", "False"},
    {"otherTarget", ""},           {"geekLuminance", "False"},  {"SU_Check", "True"},    {"SU_CheckAfter", "XXXXXXXX"},
    {"shareInformation", "False"},
};

constexpr PreferenceDefault kSoftProofDefaults[] = {
    {"SoftproofAtStartup", "False"}, {"SoftProofIncludeSubfolders", "True"}, {"SoftProofWorkingSpaceName", "Adobe RGB"},
    {"GamutWarningColorRed", "127"}, {"GamutWarningColorGreen", "127"},      {"GamutWarningColorBlue", "127"},
};

// Stands for "no folder": an empty value does not survive a read.
constexpr char kNoFolder[] = "e-mpty";

}  // namespace

XmlPreferences::XmlPreferences(const QString& company, const QString& application, const QString& fileName,
                               const QString& softProofFolder)
    : Preferences(company, application, fileName, DeferOpen{}), m_softProofFolder(softProofFolder)
{
    // Called here and not in the base constructor, where virtual calls would reach the base
    // versions of SetDefaultValues and ReadFile. The folder member must already be set, because
    // the defaults look at it.
    open();
}

std::span<const PreferenceDefault> XmlPreferences::defaults() { return kDefaults; }
std::span<const PreferenceDefault> XmlPreferences::softProofDefaults() { return kSoftProofDefaults; }

void XmlPreferences::SetDefaultValues()
{
    // The false argument keeps each default in memory, so filling the table does not rewrite the
    // file once per key.
    for (const auto& entry : kDefaults)
        SetValue(QString::fromLatin1(entry.key), QString::fromUtf8(entry.value), false);
    SetDefaultDallowValues();
}

void XmlPreferences::SetDefaultDallowValues()
{
    for (const auto& entry : kSoftProofDefaults)
        SetValue(QString::fromLatin1(entry.key), QString::fromUtf8(entry.value), false);
    // The sample content: a folder, or a single image.
    const bool hasFolder = !m_softProofFolder.isEmpty() && QFileInfo::exists(m_softProofFolder);
    // An absolute path keeps its meaning when the program later runs from another working
    // directory. A folder that is unset or does not exist gives the "e-mpty" marker. A folder
    // changed through setSoftProofFolder shows up here only when this method runs again.
    SetValue(QStringLiteral("defaultSPContentPath"),
             hasFolder ? QFileInfo(m_softProofFolder).absoluteFilePath() : QString::fromLatin1(kNoFolder), false);
}

void XmlPreferences::ReadFile()
{
    Preferences::ReadFile();
    // This must follow the base read, which merges the file's keys and would put a stored "True"
    // back. A "True" set earlier in memory is also replaced.
    SetValue(QStringLiteral("suctionCup"), QStringLiteral("False"), false);
}

}  // namespace zentyr::store
