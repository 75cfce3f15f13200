// What a display record holds and how it stays in step with the display's gamma object.
#include "common/store/prefs/StoreMessages.h"
#include "common/store/prefs/StoreText.h"
#include "common/store/records/CMSSupport.h"
#include "common/store/records/DeviceSupport.h"
#include "common/store/records/DisplayInfo.h"

#include <QLocale>
#include <QRegularExpression>

#include <new>
#include <stdexcept>
#include <typeinfo>

namespace zentyr::store {
namespace {

using Field = RecordGamma::Field;

// The record keys linking copies into the gamma object, in order.
constexpr struct {
    const char* key;
    Field field;
} kLinkedFields[] = {
    {"DisplayType", Field::mDisplayType},
    {"DisplayTechnology", Field::mDisplayTechnology},
    {"BacklightTechnology", Field::mBacklightTechnology},
    {"UseThisDisplay", Field::mCalibrateThisDisplay},
    {"CertifyThisDisplay", Field::mCertifyThisDisplay},
    {"HasBrightness", Field::mHasBrightness},
    {"HasContrast", Field::mHasContrast},
    {"HasBacklight", Field::mHasBacklight},
    {"HasKelvinPresets", Field::mHasKelvinPresets},
    {"HasKelvinSlider", Field::mHasKelvinSlider},
    {"HasRGBSliders", Field::mHasRGBSliders},
};

const QString kNoRecordValue = QStringLiteral("DisplayInfo.GetValue");

// The class names the failure reports give.
QString failureName(const std::exception& failure)
{
    if (dynamic_cast<const std::out_of_range*>(&failure))
        return QStringLiteral("OutOfBoundsException");
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return QStringLiteral("OutOfMemoryException");
    return QStringLiteral("UnknownException");
}

bool recordMatches(const Fields& record, const QString& uuid, const QString& name, const MonitorBounds& bounds)
{
    if (record.contains(QStringLiteral("UUID")))
        return record.value(QStringLiteral("UUID")).compare(uuid, Qt::CaseInsensitive) == 0;
    const auto number = [&](const char* key) -> std::optional<int64_t> {
        const auto it = record.constFind(QString::fromLatin1(key));
        if (it == record.cend())
            return std::nullopt;
        return leadingInteger(it.value());
    };
    const auto it = record.constFind(QStringLiteral("DisplayName"));
    return it != record.cend() && it.value() == name && number("ResolutionHorizontal") == bounds.width &&
        number("ResolutionVertical") == bounds.height && number("ColorDepth") == bounds.depth;
}

}  // namespace

DisplayInfo::Record* DisplayInfo::recordOf(const RecordGamma& gamma)
{
    const int64_t index = gamma.mDI_Index();
    if (index < 0 || index >= m_numRecords)
        return nullptr;
    return &m_table[static_cast<size_t>(index)];
}

const DisplayInfo::Record* DisplayInfo::recordOf(const RecordGamma& gamma) const
{
    return const_cast<DisplayInfo*>(this)->recordOf(gamma);
}

QString DisplayInfo::GetValue(const RecordGamma& gamma, const QString& key, const QString& defaultValue) const
{
    const Record* record = recordOf(gamma);
    if (!record)
        return kNoRecordValue;
    return record->value(key, defaultValue);
}

void DisplayInfo::SetValue(const RecordGamma& gamma, const QString& key, const QString& value)
{
    Record* record = recordOf(gamma);
    if (!record) {
        userMessage(QStringLiteral("DisplayInfo.SetValue( ") + key + QStringLiteral(", ") + value +
                    QStringLiteral(" ) gamma.mDI_Index equals -1"));
        return;
    }
    record->insert(key, value);
}

void DisplayInfo::SetAll(Tracker tracker, const QString& key, const QString& value)
{
    for (RecordGamma* gamma : tracker) {
        SetValue(*gamma, key, value);
        WriteRecord(*gamma);
    }
}

QString DisplayInfo::GetSequence(const QString& displayName)
{
    static const QRegularExpression number(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString last = displayName.section(u'-', -1);
    return number.match(last).hasMatch() ? last : QString();
}

void DisplayInfo::SetMakeModel(const RecordGamma& gamma, const QString& make, const QString& model)
{
    SetValue(gamma, QStringLiteral("Manufacturer"), make);
    SetValue(gamma, QStringLiteral("Model"), model);
    const QString name = GetValue(gamma, QStringLiteral("DisplayName"), {});
    QString user = GetValue(gamma, QStringLiteral("DisplayNameUser"), {});
    if (user == name || user == u"-1" || user == u"-2") {
        QString sequence = GetSequence(name);
        if (!sequence.isEmpty())
            sequence.prepend(u'-');
        user = (!make.isEmpty() || !model.isEmpty()) ? make + u' ' + model + sequence : name;
        SetValue(gamma, QStringLiteral("DisplayNameUser"), user);
    }
    WriteRecord(gamma);
}

void DisplayInfo::SetOldMonitorType(RecordGamma& gamma)
{
    using namespace gamma_codes;
    const int64_t type = gamma.field(Field::mDisplayType);
    int64_t code = kGA_MonitorUNK;
    if (type == kTypeDesktop)
        code = gamma.field(Field::mDisplayTechnology) == kTechnologyCRT ? kGA_MonitorCRT : kGA_MonitorLCD;
    else if (type == kTypeLaptop)
        code = kGA_MonitorLaptop;
    else if (type == kTypeFrontProjector)
        code = kGA_MonitorProjector;
    gamma.SetMonitorType(code);
}

void DisplayInfo::UpdateGamma(RecordGamma& gamma)
{
    const QString uuid = gamma.GetDeviceUUIDString();
    gamma.setDI_Index(-1);
    const MonitorBounds bounds = gamma.GetMonitorBounds();
    const QString name = displayName(gamma);
    for (int64_t i = 0; i < m_numRecords; ++i) {
        const Record& record = m_table[static_cast<size_t>(i)];
        if (!recordMatches(record, uuid, name, bounds))
            continue;
        // Only a record that has every value is linked; a partial one leaves the object alone.
        int64_t values[std::size(kLinkedFields)];
        bool complete = true;
        for (size_t k = 0; k < std::size(kLinkedFields) && complete; ++k) {
            const auto it = record.constFind(QString::fromLatin1(kLinkedFields[k].key));
            complete = it != record.cend();
            if (complete)
                values[k] = leadingInteger(it.value());
        }
        if (!complete)
            continue;
        for (size_t k = 0; k < std::size(kLinkedFields); ++k)
            gamma.setField(kLinkedFields[k].field, values[k]);
        SetOldMonitorType(gamma);
        gamma.setDI_Index(i);
        const int64_t type = gamma.GetMonitorType();
        if ((type == gamma_codes::kGA_MonitorLCD || type == gamma_codes::kGA_MonitorLaptop) &&
            gamma.field(Field::mHasBrightness) == 1) {
            // On these displays the brightness control is the backlight.
            gamma.setField(Field::mHasBacklight, 1);
            gamma.setField(Field::mHasBrightness, 0);
        }
        return;
    }
}

void DisplayInfo::UpdateGammaObjects(Tracker tracker)
{
    ReadDatabase();
    for (RecordGamma* gamma : tracker)
        UpdateGamma(*gamma);
}

base::Status DisplayInfo::UpdateRecord(RecordGamma& gamma)
{
    const QDateTime now = m_clock();
    Record* record = nullptr;
    if (gamma.mDI_Index() == -1) {
        const auto index = static_cast<size_t>(m_numRecords);
        if (index < m_table.size())
            m_table[index] = Record();
        else
            m_table.emplace_back();
        gamma.setDI_Index(m_numRecords);
        ++m_numRecords;
        record = &m_table[index];
        record->insert(QStringLiteral("FirstCal"), QStringLiteral("1"));
        record->insert(QStringLiteral("Gamut"), QStringLiteral("-1"));
        record->insert(QStringLiteral("Backlight"), QStringLiteral("-1"));
        gamma.SetMonitorType(gamma_codes::kGA_MonitorUNK);
    } else {
        record = recordOf(gamma);
        if (!record)
            return base::Status::failure(7,
                                         QStringLiteral("DisplayInfo.UpdateRecord: record %1 is not in the table")
                                             .arg(gamma.mDI_Index())
                                             .toStdString());
    }
    int step = 3;
    try {
        refreshKeys(gamma, *record, now, step);
    } catch (const std::exception& failure) {
        userMessage(blockOf({QStringLiteral("DisplayInfo.UpdateRecord"), QStringLiteral("what=") + failureName(failure),
                             QStringLiteral("where=%1").arg(step)}));
    }
    return {};
}

void DisplayInfo::refreshKeys(RecordGamma& gamma, Record& record, const QDateTime& now, int& step)
{
    const auto set = [&](const char* key, const QString& value) { record.insert(QString::fromLatin1(key), value); };
    const auto setField = [&](const char* key, Field field) { set(key, QString::number(gamma.field(field))); };
    const QLocale locale = QLocale::system();
    step = 3;
    set("Version", QStringLiteral("1"));
    step = 4;
    set("DateCreated", locale.toString(now.date(), QLocale::ShortFormat));
    step = 5;
    set("TimeCreated", locale.toString(now.time(), QLocale::ShortFormat));
    step = 6;
    set("ComputerName", validateFileName(computerName()));
    step = 7;
    const QString name = displayName(gamma);
    // A user name that is still the system name it was taken from (the user never named the
    // display) follows that name when it changes, as when the display is named at last.
    const QString before = record.value(QStringLiteral("DisplayName"));
    const QString user = record.value(QStringLiteral("DisplayNameUser"));
    set("DisplayName", name);
    if (user.isEmpty() || (!before.isEmpty() && user == before))
        set("DisplayNameUser", name);
    step = 8;
    setField("DisplayType", Field::mDisplayType);
    step = 9;
    setField("DisplayTechnology", Field::mDisplayTechnology);
    step = 10;
    setField("BacklightTechnology", Field::mBacklightTechnology);
    step = 11;
    setField("UseThisDisplay", Field::mCalibrateThisDisplay);
    step = 12;
    setField("CertifyThisDisplay", Field::mCertifyThisDisplay);
    step = 13;
    set("CertificationTarget", gamma.GetTargetName());
    step = 15;
    QString profile, extension;
    CMSSupport::GetProfileName(gamma, profile, extension);
    profile += extension;
    set("ProfileName", profile.isEmpty() ? QStringLiteral("unknown") : profile);
    step = 16;
    set("AmbientEnvironment", QString::number(gamma.GetAmbientLightY(), 'g', QLocale::FloatingPointShortest));
    step = 17;
    const MonitorBounds bounds = gamma.GetMonitorBounds();
    set("ResolutionHorizontal", QString::number(bounds.width));
    set("ResolutionVertical", QString::number(bounds.height));
    set("DesktopLocationTop", QString::number(bounds.top));
    set("DesktopLocationLeft", QString::number(bounds.left));
    set("ColorDepth", QString::number(bounds.depth));
    step = 18;
    setField("HasBrightness", Field::mHasBrightness);
    setField("HasContrast", Field::mHasContrast);
    setField("HasBacklight", Field::mHasBacklight);
    step = 19;
    setField("HasKelvinPresets", Field::mHasKelvinPresets);
    setField("HasKelvinSlider", Field::mHasKelvinSlider);
    setField("HasRGBSliders", Field::mHasRGBSliders);
    step = 20;
    set("MacID", m_facts.machineModel());
    set("UUID", gamma.GetDeviceUUIDString());
    step = 21;
    QString vid, pid;
    const int64_t result = m_vidPid(gamma.GetMonitorHandle(), vid, pid);
    if (result != 0) {
        errorDialog(QStringLiteral("GetMonitorVIDPID failed"), result, QStringLiteral("DisplayInfo"),
                    QStringLiteral("UpdateRecord"), 6);
        return;
    }
    set("VID", vid);
    set("PID", pid);
}

base::Status DisplayInfo::WriteDatabase(Tracker tracker)
{
    // One lock scope over the read and the writes: a record another program writes between
    // them would otherwise be overwritten with what was read before.
    base::Status status;
    underFolderLock([&] {
        UpdateGammaObjects(tracker);
        for (RecordGamma* gamma : tracker) {
            if (auto updated = UpdateRecord(*gamma); !updated) {
                status = updated;
                return;
            }
            WriteRecord(*gamma);
        }
    });
    return status;
}

}  // namespace zentyr::store
