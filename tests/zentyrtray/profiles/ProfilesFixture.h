#pragma once
// The profile window over doubles: profiles the test writes with lcms2 into temporary user,
// local and system folders, a display plug-in that lists them and answers each display's
// current profile, simulated displays standing where the offscreen screens stand, and the
// tracker of the utility's display objects with those profiles. The mouse button state is the
// test's.
#include "tests/zentyrtray/tasks/TasksFixture.h"
#include "zentyrtray/profiles/DisplayProfilePlugin.h"
#include "zentyrtray/profiles/ProfileManagement.h"

#include "common/ui/builder/KindRegistry.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QtEndian>

#include <lcms2.h>

#include <map>
#include <optional>
#include <vector>

namespace zentyr::test {

// What a fixture profile holds.
struct ProfileSpec {
    enum class Space { RGB, CMYK, Gray, Lab };
    QString description;  ///< no 'desc' tag when empty
    cmsProfileClassSignature deviceClass = cmsSigDisplayClass;
    Space space = Space::RGB;
    QString copyright;             ///< no 'cprt' tag when empty
    bool copyrightAsXYZ = false;   ///< a 'cprt' tag of another type
    std::vector<const char*> raw;  ///< further tags by signature ("vcgt", "QV01", "A2B0", ...)
    const char* platform = nullptr;
    double vcgtGamma = 0;  ///< > 0: a real vcgt of that gamma in each channel
};

inline ProfileSpec displayProfile(const QString& description, std::vector<const char*> raw = {"vcgt"})
{
    ProfileSpec spec;
    spec.description = description;
    spec.raw = std::move(raw);
    return spec;
}

inline cmsTagSignature tagOf(const char* name)
{
    return cmsTagSignature(uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 |
                           uint32_t(uint8_t(name[2])) << 8 | uint32_t(uint8_t(name[3])));
}

inline void writeMlu(cmsHPROFILE profile, cmsTagSignature tag, const QString& text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    const std::wstring wide = text.toStdWString();
    cmsMLUsetWide(mlu, "en", "US", wide.c_str());
    cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
}

// Writes the profile and answers its path.
inline QString writeProfile(const QString& path, const ProfileSpec& spec)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    cmsHPROFILE profile = nullptr;
    switch (spec.space) {
    case ProfileSpec::Space::RGB: profile = cmsCreate_sRGBProfile(); break;
    case ProfileSpec::Space::Gray: profile = cmsCreateGrayProfile(cmsD50_xyY(), nullptr); break;
    case ProfileSpec::Space::Lab: profile = cmsCreateLab4Profile(nullptr); break;
    case ProfileSpec::Space::CMYK:
        profile = cmsCreateProfilePlaceholder(nullptr);
        cmsSetColorSpace(profile, cmsSigCmykData);
        cmsSetPCS(profile, cmsSigLabData);
        break;
    }
    if (spec.space == ProfileSpec::Space::Gray) {
        cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
        cmsWriteTag(profile, cmsSigGrayTRCTag, curve);
        cmsFreeToneCurve(curve);
    }
    cmsSetDeviceClass(profile, spec.deviceClass);
    cmsSetProfileVersion(profile, 4.3);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, nullptr);
    cmsWriteTag(profile, cmsSigCopyrightTag, nullptr);
    if (!spec.description.isEmpty())
        writeMlu(profile, cmsSigProfileDescriptionTag, spec.description);
    if (!spec.copyright.isEmpty())
        writeMlu(profile, cmsSigCopyrightTag, spec.copyright);
    if (spec.copyrightAsXYZ) {
        const char xyz[20] = {'X', 'Y', 'Z', ' '};
        cmsWriteRawTag(profile, cmsSigCopyrightTag, xyz, sizeof xyz);
    }
    if (spec.vcgtGamma > 0) {
        const double gamma[] = {spec.vcgtGamma};
        cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 1, gamma);
        const cmsToneCurve* curves[3] = {curve, curve, curve};
        cmsWriteTag(profile, cmsSigVcgtTag, curves);
        cmsFreeToneCurve(curve);
    }
    for (const char* tag : spec.raw) {
        const char bytes[12] = {tag[0], tag[1], tag[2], tag[3], 0, 0, 0, 0, 1, 2, 3, 4};
        cmsWriteRawTag(profile, tagOf(tag), bytes, sizeof bytes);
    }
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    if (spec.platform) {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite)) {
            file.seek(40);
            file.write(spec.platform, 4);
        }
    }
    return path;
}

// The display plug-in: the folders of the test, its installed list, each display's associated
// and current profiles and the simulated displays' rectangles; what it is asked.
class FakePanovex : public tray::DisplayProfilePlugin {
public:
    explicit FakePanovex(display::DisplayServices& displays) : m_displays(displays) {}

    QString user, local, system;
    QStringList installed;
    std::map<uint32_t, QStringList> associated;
    std::map<uint32_t, QString> current;
    int listsAsked = 0, profilesAsked = 0, foldersAsked = 0;
    std::vector<std::pair<uint32_t, QString>> setCalls;
    bool refuseSet = false;
    QString refusalText;       ///< the cause a refused SetProfile gives
    QString untoldNotice;      ///< what a set the desktop's colour service was not told of says
    QString removedNotice;     ///< what a file removed or renamed that colord was not told of says
    QStringList removedFiles;  ///< the files the window told the colour manager of

    QStringList GetInstalledProfilePathsArray() override
    {
        ++listsAsked;
        return installed;
    }
    QStringList GetAssociatedProfilePathsArray(uint32_t id) override
    {
        ++listsAsked;
        return associated[id];
    }
    uint32_t DisplayIDForWindow(int64_t left, int64_t top, int64_t width, int64_t height) override
    {
        const auto id = m_displays.displayForRect(QRect(int(left), int(top), int(width), int(height)));
        return id.ok() ? id.value() : 0;
    }
    QString GetProfilePath(uint32_t id) override
    {
        ++profilesAsked;
        const auto it = current.find(id);
        return it == current.end() ? QString() : it->second;
    }
    bool SetProfile(uint32_t id, const QString& path, QString& refusal) override
    {
        setCalls.emplace_back(id, path);
        refusal = refusalText;
        if (refuseSet)
            return false;
        current[id] = path;
        return true;
    }
    QString desktopNotToldNotice(uint32_t) override { return untoldNotice; }
    QString profileFileRemoved(const QString& file) override
    {
        removedFiles << file;
        return removedNotice;
    }
    std::optional<QString> profilesFolder(int64_t domain) override
    {
        ++foldersAsked;
        switch (domain) {
        case tray::kSystemDomain: return system;
        case tray::kLocalDomain: return local;
        case tray::kUserDomain: return user;
        default: return std::nullopt;
        }
    }

private:
    display::DisplayServices& m_displays;
};

class ProfilesFixture : public TasksFixture {
protected:
    ProfilesFixture()
    {
        panovex.user = root.path() + "/user";
        panovex.local = root.path() + "/local";
        panovex.system = root.path() + "/system";
        for (const QString& folder : {panovex.user, panovex.local, panovex.system})
            QDir().mkpath(folder);
        // One simulated display under each offscreen screen, in the screens' order.
        for (QScreen* screen : QGuiApplication::screens())
            screenDisplays.push_back(displays.add("Panel " + screen->name(), screen->geometry()));
    }

    // A profile written into one of the folders and listed as installed.
    QString profile(const QString& folder, const QString& name, const ProfileSpec& spec)
    {
        const QString path = writeProfile(folder + "/" + name, spec);
        panovex.installed << path;
        return path;
    }
    // The display's current profile, as the plug-in and the display objects report it.
    void setDisplayProfile(size_t screen, const QString& path, const QString& displayName)
    {
        const display::DisplayId id = screenDisplays.at(screen);
        panovex.current[id] = path;
        plugins.profiles[id] = path;
        plugins.monitorNames[id] = displayName;
        app->globals().gGammaTracker = plugins.newTracker();
    }

    // Over the fake plug-in unless another is given.
    std::unique_ptr<tray::ProfileManagement> makeWindow(tray::DisplayProfilePlugin* plugin = nullptr)
    {
        tray::ProfileManagementServices services;
        services.app = app.get();
        services.panovex = plugin ? plugin : &panovex;
        services.build = {&kinds, [](QStringView key) { return texts::textForKey(key); }, &pictures, nullptr};
        services.mouseButtons = [this] { return buttonDown; };
        services.computerModel = [this] { return model; };
        services.moveToTrash = trash;
        services.fileManagerBus = fileManagerBus;
        return std::make_unique<tray::ProfileManagement>(std::move(services));
    }
    std::unique_ptr<tray::ProfileManagement> openWindow()
    {
        auto window = makeWindow();
        window->Event_Open();
        return window;
    }

    static QStringList rowTexts(const tray::ProfileManagement& window)
    {
        QStringList texts;
        for (int i = 0; i < window.ProfilesListBox()->count(); ++i)
            texts << window.ProfilesListBox()->item(i)->text();
        return texts;
    }
    static int rowOf(const tray::ProfileManagement& window, const QString& text)
    {
        const auto found = window.ProfilesListBox()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? -1 : window.ProfilesListBox()->row(found.first());
    }
    static bool isBold(const tray::ProfileManagement& window, int row)
    {
        return window.ProfilesListBox()->item(row)->font().bold();
    }
    static bool isItalic(const tray::ProfileManagement& window, int row)
    {
        return window.ProfilesListBox()->item(row)->font().italic();
    }
    // Runs the events until the window's pending drag timer has fired and gone.
    static bool finishDrag(tray::ProfileManagement& window, int timeoutMs = 5000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (window.fWindowMovedTimer() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return !window.fWindowMovedTimer();
    }
    static void moveTo(tray::ProfileManagement& window, int left, int top)
    {
        QRect frame = window.geometry();
        frame.moveTo(left, top);
        window.setGeometry(frame);
    }

    QTemporaryDir root;
    FakePanovex panovex{displays};
    std::vector<display::DisplayId> screenDisplays;
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{[](const QString&) {
        QPixmap picture(64, 64);
        picture.fill(Qt::blue);
        return picture;
    }};
    std::optional<bool> buttonDown = false;
    QString model;
    std::function<bool(const QString&)> trash;  ///< QFile::moveToTrash unless set
    QString fileManagerBus;
};

}  // namespace zentyr::test
