#pragma once
// Doubles of what the run entries and the sensor gate reach: a sensor and display object that
// note every call on one list, run windows scripted by a table of end codes, and the hooks
// noting on the same list, so a test sees the order of everything a run did; the application
// object over them.
#include "tests/zentyrcal/app/AppFixture.h"
#include "zentyrcal/wizard/AppRunWorld.h"

#include <QStringList>

#include <map>
#include <stdexcept>
#include <vector>

namespace zentyr::test {

class FakeRunWorld : public app::RunWorld {
public:
    explicit FakeRunWorld(QStringList& log) : m_log(log) {}
    int32_t Initialize(int32_t model, int32_t reportErrors) override
    {
        m_log << QStringLiteral("Initialize(%1,%2)").arg(model).arg(reportErrors);
        return present ? 0 : 0x17C35;
    }
    bool DeviceIsPresent() override { return present; }
    void SetAttached(int32_t attached) override { m_log << QStringLiteral("SetAttached(%1)").arg(attached); }
    void TargetHasChanged() override { m_log << "TargetHasChanged"; }
    int32_t GetTargetKelvin() const override { return kelvin; }
    int32_t SaveProfileToDisk(const QString& name, int32_t singlePointGamma, bool setSystemProfile) override
    {
        m_log << QStringLiteral("SaveProfileToDisk(%1,%2,%3)")
                     .arg(name)
                     .arg(singlePointGamma)
                     .arg(QLatin1String(setSystemProfile ? "true" : "false"));
        return saveCode;
    }
    void LoadLUTFromProfile() override { m_log << "LoadLUTFromProfile"; }
    uint64_t StayAwake() override
    {
        m_log << "StayAwake";
        return 41;
    }
    void GoBackToSleep(uint64_t handle) noexcept override { m_log << QStringLiteral("GoBackToSleep(%1)").arg(handle); }

    bool present = true;
    int32_t kelvin = 6500;
    int32_t saveCode = 0;

private:
    QStringList& m_log;
};

// A window's step that raises: the run window throws it out of DoModal.
inline constexpr int64_t kThrows = -9999;

class ScriptedRunWindows : public app::RunWindows {
public:
    explicit ScriptedRunWindows(QStringList& log) : m_log(log) {}
    int64_t run(app::RunWindowKind kind, int64_t selector) override
    {
        static const char* const names[] = {"Calibrate", "PreCalibrate", "Profile", "Validate"};
        m_log << QStringLiteral("%1Window(%2)").arg(QLatin1String(names[int(kind)])).arg(selector);
        const auto found = endCodes.find(kind);
        const int64_t code = found == endCodes.end() ? 1 : found->second;
        if (code == kThrows)
            throw std::runtime_error("a step raised");
        return code;
    }
    std::map<app::RunWindowKind, int64_t> endCodes;  // 1 for a kind not listed

private:
    QStringList& m_log;
};

class RunsFixture : public AppFixture {
protected:
    void bind(app::RunHooks hooks, tools::OpenToolWindows* toolWindows = nullptr)
    {
        m_app = &makeApp();
        m_app->setRunBindings({&world, &windows, std::move(hooks), toolWindows});
    }
    app::App& application() { return *m_app; }
    // The messages shown, in order.
    QStringList messages() const
    {
        QStringList texts;
        for (const ui::DialogRequest& shown : dialogs.shown())
            texts << shown.message;
        return texts;
    }

    QStringList log;
    FakeRunWorld world{log};
    ScriptedRunWindows windows{log};

private:
    app::App* m_app = nullptr;
};

}  // namespace zentyr::test
