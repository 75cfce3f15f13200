#pragma once
// Page 47 in the real main window and sheet over the real libraries on one or two simulated
// displays: the real page order, pages 21, 22 and 1 stubs, the target popups and the display
// chooser as the page 21 tests' doubles (or the real ones), the display tuning the program's
// own over the rig's profiles, dialogs answered by script, records read back with an XML parser.
#include "tests/zentyrcal/pages/CalibrationSettingsFixture.h"
#include "tests/zentyrcal/pages/StoredRecord.h"
#include "zentyrcal/app/HostDisplayTuning.h"
#include "zentyrcal/pages/TGT_RecalibrationSettings.h"

namespace zentyr::pages::test {

// The program's tuning, its LUT reloads counted.
class CountingTuning : public DisplayTuning {
public:
    CountingTuning(colordevice::ColorDevice& device, plugin::PluginHost& host) : m_real(&device, host) {}
    bool Active(const plugins::GammaObject& gamma) override { return m_real.Active(gamma); }
    int64_t Remove(const plugins::GammaObject& gamma) override { return m_real.Remove(gamma); }
    void LoadLUTFromProfile(const plugins::GammaObject& gamma) override
    {
        ++reloads;
        m_real.LoadLUTFromProfile(gamma);
    }
    int reloads = 0;

private:
    HostDisplayTuning m_real;
};

class Recalibration : public CalibrationSettings {
protected:
    static constexpr const char* kRoomLightNote = "dontShowAgain_RLS_CalibrationSettings";

    // The room-light note is its own test: ticked away unless a test clears it.
    void start(int count, int mode = 0)
    {
        CalibrationSettings::start(count, mode);
        globals->gNewPrefs->SetValue(kRoomLightNote, true);
    }
    app::AppDialog& open47() { return open(TGT_RecalibrationSettings::kNumber); }

    app::WizardPage* makePage(int number, const app::WizardSheet::PageFactory& factory) override
    {
        if (number == TGT_RecalibrationSettings::kNumber && stub47)
            return CalibrationSettings::makePage(number, factory);
        if (number == TGT_RecalibrationSettings::kNumber) {
            if (realChooser)
                return new TGT_RecalibrationSettings(context(), {&dialogs, popupOperations(), {}, &tuning});
            auto* made =
                new TGT_RecalibrationSettings(context(), {&dialogs, popupOperations(), chooserDouble(), &tuning});
            chooser->page = made;
            chooser->owner = made;
            return made;
        }
        if (number == TGT_CalibrationSettings::kNumber)
            return new app::StubPage(number);
        return factory(number);
    }

    TGT_RecalibrationSettings& recal() { return *static_cast<TGT_RecalibrationSettings*>(sheet().page(47)); }
    // The record without the key (a display record written before the key existed).
    void dropRecord(const QString& key)
    {
        const auto& record = globals->displayInfo()->record(current().mDI_Index());
        const_cast<store::DisplayInfo::Record&>(record).remove(key);
    }
    // A value of the current display's record file, read with an XML parser.
    QString storedRecord(const QString& key)
    {
        return storedRecordValue(globals->displayInfo()->recordFolder(),
                                 store::DeviceSupport::GetMonitorNameNEW(*facts, current().GetMonitorHandle()), key);
    }
    // The rim colour of a choice.
    uint32_t fillOfChoice(int index) { return fillOf(recal().m_CalRect(index)); }
    QStringList shownTexts(size_t first = 0)
    {
        QStringList messages;
        for (size_t i = first; i < dialogs.shown().size(); ++i)
            messages << dialogs.shown()[i].message;
        return messages;
    }

    CountingTuning tuning{rig.colorDevice(), host};
    bool stub47 = false;  // page 47 the page 21 tests' stub
};

}  // namespace zentyr::pages::test
