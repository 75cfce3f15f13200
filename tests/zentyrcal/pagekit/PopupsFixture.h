#pragma once
// A small window whose three target popups come from the builder's PopupMenu kind, over the
// current display object of the calibration rig (the built liblutorix.so) with the level set
// by "programMode", the "Other..." dialogs answered by script, the error dialog scripted and
// the open tool windows recorded.
#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/texts/Catalogue.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/support/CalibrationRig.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/pagekit/Popups.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>

#include <memory>

namespace zentyr::pages::test {

using tools::ToolWindow;

inline std::optional<QString> texts(QStringView key) { return zentyr::texts::textForKey(key); }

// The rows as shown, a separator as "-" (checked to be a real separator).
inline QStringList rowsOf(const QComboBox& popup)
{
    QStringList texts;
    for (int row = 0; row < popup.count(); ++row) {
        const bool separator = Popups::isSeparator(popup, row);
        EXPECT_EQ(separator, popup.itemText(row) == "-") << row;
        texts << popup.itemText(row);
    }
    return texts;
}

// Every refresh asked for, open or not: the popups ask only for the open windows.
class RecordingToolWindows : public tools::OpenToolWindows {
public:
    bool isOpen(ToolWindow window) const override { return open.contains(window); }
    void refresh(ToolWindow window) override { refreshed.append(window); }
    void show(ToolWindow, ui::DisplayId) override { ADD_FAILURE() << "the popups open no tool window"; }
    QList<ToolWindow> open{ToolWindow::Information, ToolWindow::Curves, ToolWindow::CurvesEdit};
    QList<ToolWindow> refreshed;
};

inline constexpr ui::builder::ControlSpec kPopupControls[] = {
    ui::builder::control("m_ListGamma", ui::builder::kind::PopupMenu, {10, 10, 220, 22}),
    ui::builder::control("m_ListLuminance", ui::builder::kind::PopupMenu, {10, 40, 220, 22}),
    ui::builder::control("m_ListWhitePoint", ui::builder::kind::PopupMenu, {10, 70, 220, 22}),
};

class PopupsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app::buildFileTypes());  // the folder listings go by them
        // A profile without a suffix is known by its content, through the system's MIME
        // database, which the test home hides (and restores after the test).
        qputenv("XDG_DATA_DIRS", "/usr/share");
        const base::Status started = calibration.start({});
        ASSERT_TRUE(started.ok()) << started.error().message;
        target = std::make_unique<plugins::GammaTargetObject>(calibration.host, calibration.globals->gGamma);
        controls = ui::builder::buildControls(window, {&kinds, &texts, nullptr, nullptr}, {kPopupControls});
        window.show();
        for (const char* name : {"m_ListGamma", "m_ListLuminance", "m_ListWhitePoint"})
            ASSERT_NE(controls.get<ui::builder::PopupMenu>(QString::fromLatin1(name)), nullptr) << name;
        context.gamma = [this]() -> plugins::IGammaTarget& { return *target; };
        context.state = &state;
        context.level = [this] { return app::Utils::AppFlavor(*calibration.globals); };
        context.dialogs = &dialogs;
        context.toolWindows = &tools;
        context.messages = &calibration.rig.dialogs();
        setLevel(2);
        setType(0);
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().empty());
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        EXPECT_TRUE(calibration.rig.dialogs().problems().isEmpty())
            << calibration.rig.dialogs().problems().join("; ").toStdString();
    }

    void setLevel(int level) { calibration.globals->gNewPrefs->SetValue("programMode", level); }
    void setType(int type) { plugins::GammaObject(calibration.host, calibration.globals->gGamma).SetMonitorType(type); }

    QComboBox& gammaPopup() { return *controls.get<QComboBox>(u"m_ListGamma"); }
    QComboBox& luminancePopup() { return *controls.get<QComboBox>(u"m_ListLuminance"); }
    QComboBox& whitePopup() { return *controls.get<QComboBox>(u"m_ListWhitePoint"); }

    static QStringList rows(const QComboBox& popup) { return rowsOf(popup); }
    static QString selected(const QComboBox& popup)
    {
        return popup.currentIndex() < 0 ? "<none>" : popup.currentText();
    }

    // A curve file written by the library from a target gamma, at a path the library gives
    // back in its colon-separated form.
    QString writeCurveFile(const QString& name, double gamma)
    {
        const QString path = QDir::home().filePath(name);
        plugins::GammaObject(calibration.host, calibration.globals->gGamma).SetTargetGamma(gamma);
        namespace d = plugins::declarations;
        const plugin::ObjectRef file(calibration.host.newInstance(d::kTintaraTargetClass));
        const plugin::Member<void(ZPString*, int32_t)> setSpec(calibration.host, d::kTintaraTargetClass, d::kSetFSSpec);
        const auto save = reinterpret_cast<int32_t (*)(ZPObject*, ZPObject*)>(calibration.host.findMethod(
            calibration.globals->gGamma.get(), "SaveCurveFile( target As CTintaraTarget ) As Integer"));
        const QByteArray posix = path.toUtf8();
        const plugin::StringRef spec(std::string_view(posix.constData(), size_t(posix.size())));
        setSpec(file.get(), spec.get(), 0);
        EXPECT_EQ(save(calibration.globals->gGamma.get(), file.get()), 0);
        // The colon form: components joined by colons, a colon inside a name written as a slash.
        QStringList parts = path.mid(1).split('/');
        for (QString& part : parts)
            part.replace(':', '/');
        return parts.join(':');
    }

    zentyr::test::CalibrationRig calibration;
    std::unique_ptr<plugins::GammaTargetObject> target;
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    QWidget window;
    ui::builder::ControlTable controls;
    PopupsState state;
    ScriptedTargetDialogs dialogs;
    RecordingToolWindows tools;
    PopupsContext context;
};

}  // namespace zentyr::pages::test
