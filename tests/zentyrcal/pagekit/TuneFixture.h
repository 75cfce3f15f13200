#pragma once
// What the tuning tests stand on: the simulated displays of the rig (256 and 1024 entries),
// a display service of one display of any LUT size for the sizes no panel has, a gamma
// object that only names its display, and display profiles with vcgt, QV00 and TCPt.
#include "common/store/prefs/StoreMessages.h"
#include "common/store/records/RecordGamma.h"
#include "common/ui/ScriptedDialogService.h"
#include "platform/plugin/PluginHost.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/SimulatedRig.h"
#include "zentyrcal/pagekit/ZentyrTune.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace zentyr::pages::test {

class DisplayOnlyGamma : public store::RecordGamma {
public:
    explicit DisplayOnlyGamma(display::DisplayId id) : m_id(id) {}
    int64_t mDI_Index() const override { return 0; }
    void setDI_Index(int64_t) override {}
    int64_t field(Field) const override { return 0; }
    void setField(Field, int64_t) override {}
    int64_t GetMonitorType() const override { return 0; }
    void SetMonitorType(int64_t) override {}
    display::DisplayId GetMonitorHandle() const override { return m_id; }
    store::MonitorBounds GetMonitorBounds() const override { return {}; }
    QString GetDeviceUUIDString() const override { return {}; }
    QString GetTargetName() const override { return {}; }
    double GetAmbientLightY() const override { return -1; }
    void GetProfileName(QString& name, QString& extension) const override
    {
        name = "unknown";
        extension.clear();
    }
    QString GetProfilePath() const override { return "unknown"; }

private:
    display::DisplayId m_id;
};

// One display whose LUT has any number of entries (0, 1, 4096, ...), kept as written.
class OneDisplay : public display::DisplayServices {
public:
    static constexpr display::DisplayId kId = 7;
    explicit OneDisplay(int capacity) : m_tables(display::TransferTables::identity(std::max(capacity, 0)))
    {
        m_info.id = kId;
        m_info.uuid = "00000000-0000-0000-0000-000000000007";
        m_info.bounds = QRect(0, 0, 1920, 1080);
        m_info.main = true;
        m_info.gammaCapacity = capacity;
    }
    QVector<display::DisplayInfo> activeDisplays() override { return {m_info}; }
    base::Result<display::DisplayInfo> display(display::DisplayId id) override
    {
        if (id != kId)
            return display::displayFailure(display::DisplayError::NoSuchDisplay);
        return m_info;
    }
    display::DisplayId mainDisplay() override { return kId; }
    base::Result<display::TransferTables> transferTables(display::DisplayId) override { return m_tables; }
    base::Status setTransferTables(display::DisplayId, const display::TransferTables& tables) override
    {
        if (auto checked = display::checkTransferTables(tables); !checked)
            return checked;
        m_tables = tables.size() == m_info.gammaCapacity ? tables : tables.resampled(m_info.gammaCapacity);
        ++writes;
        return {};
    }
    display::TransferTables& tables() { return m_tables; }
    int writes = 0;

private:
    display::DisplayInfo m_info;
    display::TransferTables m_tables;
};

// A table of `size` entries, value(i) in 0..size-1 in every channel, as the display holds it.
inline display::TransferTables tablesOf(int size, const std::function<double(int)>& value)
{
    display::TransferTables tables;
    for (QVector<float>* channel : {&tables.red, &tables.green, &tables.blue}) {
        channel->resize(size);
        for (int i = 0; i < size; ++i)
            (*channel)[i] = static_cast<float>(value(i) / (size - 1));
    }
    return tables;
}

inline display::TransferTables identityTables(int size)
{
    return tablesOf(size, [](int i) { return double(i); });
}

// 255·x^2.2 (scaled to the size), rounded to whole levels.
inline display::TransferTables powerTables(int size, double exponent)
{
    return tablesOf(
        size, [size, exponent](int i) { return std::round((size - 1) * std::pow(double(i) / (size - 1), exponent)); });
}

inline QByteArray tcptTag()
{
    QByteArray tag("text", 4);
    tag.append(QByteArray(8148, '\0'));
    return tag;
}

// A display profile as this system writes it: vcgt, its copy QV00 and the TCPt mark.
inline QMap<QString, QByteArray> systemProfileTags()
{
    const QByteArray vcgt = zentyr::test::vcgtTag(256, 1);
    return {{"vcgt", vcgt}, {"QV00", vcgt}, {"TCPt", tcptTag()}};
}

// The channel values the display holds, in LUT units (0..size-1).
inline std::vector<uint32_t> levels(const QVector<float>& channel)
{
    std::vector<uint32_t> values;
    for (float v : channel)
        values.push_back(static_cast<uint32_t>(std::lround(double(v) * (channel.size() - 1))));
    return values;
}

// Quiets the store's message boxes and keeps their texts.
class MessageCatcher {
public:
    MessageCatcher() : m_previous(store::setUserSink([this](const store::UserMessage& m) { texts.push_back(m.text); }))
    {
    }
    ~MessageCatcher() { store::setUserSink(m_previous); }
    std::vector<QString> texts;

private:
    store::UserSink m_previous;
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A display profile written by the library for the display object and made the display's
// profile: its path.
inline QString saveDisplayProfile(plugin::PluginHost& host, const plugin::ObjectRef& gamma,
                                  ui::ScriptedDialogService& dialogs, colordevice::ColorDevice& device,
                                  display::DisplayId id, const QString& name)
{
    using Save = int32_t (*)(ZPObject*, ZPString*, int32_t, bool);
    const auto save = reinterpret_cast<Save>(host.findGlobalMethod(
        "SaveProfileToDisk( gammaObj As Lutorix, name As String, singlePointGamma As Integer, setSysProfile As "
        "Boolean ) As Integer"));
    EXPECT_NE(save, nullptr);
    if (!save)
        return {};
    const plugin::StringRef file(name.toStdString().c_str());
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));  // the library asks the absent sensor for its serial
    EXPECT_EQ(save(gamma.get(), file.get(), 1, true), 0);
    return device.profilePath(id).valueOr(QString());
}

// The largest difference of two tables in any channel, in table units (0..1).
inline double largestDifference(const display::TransferTables& a, const display::TransferTables& b)
{
    double largest = 0;
    for (int i = 0; i < a.red.size() && i < b.red.size(); ++i)
        largest = std::max({largest, std::abs(double(a.red[i] - b.red[i])), std::abs(double(a.green[i] - b.green[i])),
                            std::abs(double(a.blue[i] - b.blue[i]))});
    return largest;
}

// Tunes the display's profile as the tuning page does: QV01 added and vcgt made from a darker
// LUT than the one the display held, which is returned.
inline display::TransferTables tuneDisplayProfile(display::DisplayServices& displays, colordevice::ColorDevice& device,
                                                  const store::RecordGamma& gamma)
{
    const display::DisplayId id = gamma.GetMonitorHandle();
    const display::TransferTables untuned = displays.transferTables(id).value();
    ZentyrTune tuner(displays, device);
    EXPECT_EQ(tuner.TuneValuesSave(gamma, {120, 50, 50, 50}, kNeutralAdjustments), 0);
    display::TransferTables darker = untuned;
    for (QVector<float>* channel : {&darker.red, &darker.green, &darker.blue})
        for (float& v : *channel)
            v *= 0.8f;
    EXPECT_TRUE(displays.setTransferTables(id, darker).ok());
    EXPECT_EQ(tuner.UpdateMonitorProfileVCGT(gamma), 0);
    return untuned;
}

// The rig's two simulated displays, 256 and 1024 entries, and a tuner over them.
class TuneOnRig : public ::testing::Test {
protected:
    zentyr::test::SimulatedRig rig{zentyr::test::SimulatedRig::builtInPanels({256, 1024})};
    const display::DisplayId id256 = rig.displayWithLut(256);
    const display::DisplayId id1024 = rig.displayWithLut(1024);
    MessageCatcher messages;
    ZentyrTune tuner{rig.displays(), rig.colorDevice()};

    void load(display::DisplayId id, const display::TransferTables& tables)
    {
        ASSERT_TRUE(rig.displays().setTransferTables(id, tables).ok());
    }
    display::TransferTables held(display::DisplayId id) { return rig.displays().transferTables(id).value(); }
};

}  // namespace zentyr::pages::test
