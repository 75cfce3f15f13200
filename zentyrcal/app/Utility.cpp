/*
 * Runs a small maintenance dialog that opens the application, preferences and colour folders and
 * sets aside the preferences file or the display records by renaming them. The constructor builds
 * the controls from the tables and then calls Event_Open to clear the result labels. The folder
 * and rename actions first call mark(), then write a numeric code to m_Status, where 0 means
 * success. Both renames go through setAside, which also names the item in m_Info. Members of
 * UtilityServices can replace the application folder, the colour folder lookup and the clock.
 */
#include "zentyrcal/app/Utility.h"

#include "common/base/RenameInPlace.h"
#include "common/base/SharedFile.h"
#include "common/base/Utils.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/records/CMSSupport.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/app/AppTitles.h"
#include "zentyrcal/app/ShellWindows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cerrno>

namespace zentyr::app {
namespace {

using namespace ui::builder;

constexpr uint32_t kBackColour = 0x2F2F2F;  // App.GetCustomBackColor
constexpr Anchors kLeftTopRight = kLeft | kTop | kRight;
constexpr Anchors kLeftBottom = kLeft | kBottom;

// The company folder and the names inside the preferences folder; fixed, never a text.
const QString kCompany = QStringLiteral("Orvanta");
const QString kPreferencesFile = QStringLiteral("Preferences.xml");
const QString kDisplayRecords = QStringLiteral("DisplayInformation");

// Common look of the window's labels; the table rows chain alignment, wrapping and anchors onto
// the returned spec.
constexpr ControlSpec label(const char* name, TextRef text, Place place)
{
    return control(name, kind::Label, place).withText(text).textIn(0x9A9A9A).seeThrough();
}
constexpr ControlSpec button(const char* name, TextRef text, Place place)
{
    return control(name, kind::PushButton, place).withText(text);
}

constexpr WindowSpec kWindowSpec =
    window(540, 294).framed(Frame::MovableModal).boxes(true, false, false, false).backIn(kBackColour);

// The button rows are 33 apart (y 13, 46, 79, 112, 145), each with its label one lower. The wide
// labels end at 112 + 408 = 520, as does the Done button at 440 + 80, which leaves a margin of 20
// in the 540 wide window.
constexpr ControlSpec kControls[] = {
    label("ScreenTitle", key("Utility.ScreenTitle"), {112, 14, 408, 20}).anchoredTo(kLeftTopRight),
    button("m_OpenAppFolder", key("Utility.m_OpenAppFolder"), {20, 13, 80, 22}),
    label("StaticText2", key("Utility.StaticText2"), {20, 253, 80, 20}).aligned(Align::Right).anchoredTo(kLeftBottom),
    label("m_Status", literal(""), {112, 253, 169, 20}).anchoredTo(kLeftBottom),
    button("m_OpenPrefFolder", key("Utility.m_OpenPrefFolder"), {20, 46, 80, 22}),
    label("StaticText3", key("Utility.StaticText3"), {112, 47, 408, 20}).anchoredTo(kLeftTopRight),
    button("m_OpenColorFolder", key("Utility.m_OpenColorFolder"), {20, 79, 80, 22}),
    label("StaticText4", key("Utility.StaticText4"), {112, 80, 408, 20}).anchoredTo(kLeftTopRight),
    button("m_DoneButton", key("Utility.m_DoneButton"), {440, 252, 80, 22}).anchoredTo(kRight | kBottom),
    button("m_DeletePrefs", key("Utility.m_DeletePrefs"), {20, 112, 80, 22}),
    label("StaticText5", key("Utility.StaticText5"), {112, 113, 408, 20}).anchoredTo(kLeftTopRight),
    label("StaticText6", key("Utility.StaticText6"), {112, 146, 408, 20}).anchoredTo(kLeftTopRight),
    button("m_DeleteDisplayInfo", key("Utility.m_DeleteDisplayInfo"), {20, 145, 80, 22}),
    label("m_Info", literal(""), {112, 212, 408, 28}).wrapped().anchoredTo(kLeftBottom),
    label("StaticText7", key("Utility.StaticText7"), {20, 216, 80, 20}).aligned(Align::Right).anchoredTo(kLeftBottom),
    control("Canvas1", kind::Canvas, {456, 14, 64, 64}).showing("ZentyrCIcon").seeThrough().noFocus(),
};

// Controls are bound by name, so renaming one means changing its row in kControls and its binding
// together.
constexpr Binding<Utility> kBindings[] = {
    on("m_OpenAppFolder", Event::Action, &Utility::m_OpenAppFolder_Action),
    on("m_OpenPrefFolder", Event::Action, &Utility::m_OpenPrefFolder_Action),
    on("m_OpenColorFolder", Event::Action, &Utility::m_OpenColorFolder_Action),
    on("m_DoneButton", Event::Action, &Utility::m_DoneButton_Action),
    on("m_DeletePrefs", Event::Action, &Utility::m_DeletePrefs_Action),
    on("m_DeleteDisplayInfo", Event::Action, &Utility::m_DeleteDisplayInfo_Action),
};
const DeclareWindow kDeclared{declare("Utility", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

Utility::Utility(UtilityServices services, QWidget* parent) : QDialog(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("Utility"));
    // services.build must not be null here; kWindowSpec, kControls and kBindings are the same
    // tables that kDeclared registers.
    m_controls = build(*this, *m_services.build, kWindowSpec, {kControls}, kBindings);
    Event_Open();  // once the controls are in the table, before the creator shows the window
}

ZENTYR_CONTROL_OF(Utility, QLabel, ScreenTitle)
ZENTYR_CONTROL_OF(Utility, QPushButton, m_OpenAppFolder)
ZENTYR_CONTROL_OF(Utility, QLabel, StaticText2)
ZENTYR_CONTROL_OF(Utility, QLabel, m_Status)
ZENTYR_CONTROL_OF(Utility, QPushButton, m_OpenPrefFolder)
ZENTYR_CONTROL_OF(Utility, QLabel, StaticText3)
ZENTYR_CONTROL_OF(Utility, QPushButton, m_OpenColorFolder)
ZENTYR_CONTROL_OF(Utility, QLabel, StaticText4)
ZENTYR_CONTROL_OF(Utility, QPushButton, m_DoneButton)
ZENTYR_CONTROL_OF(Utility, QPushButton, m_DeletePrefs)
ZENTYR_CONTROL_OF(Utility, QLabel, StaticText5)
ZENTYR_CONTROL_OF(Utility, QLabel, StaticText6)
ZENTYR_CONTROL_OF(Utility, QPushButton, m_DeleteDisplayInfo)
ZENTYR_CONTROL_OF(Utility, QLabel, m_Info)
ZENTYR_CONTROL_OF(Utility, QLabel, StaticText7)
ZENTYR_CONTROL_OF(Utility, Canvas, Canvas1)

void Utility::Event_Open()
{
    setAutoFillBackground(false);
    Canvas1()->setBackdrop(AppTitles::GetZentyrIcon());
    setWindowTitle(identityTitle());
    m_Info()->setText(QString());
    m_Status()->setText(QString());
    update();
}

// The base class handler is not called, so the window is hidden here and the event accepted
// explicitly.
void Utility::closeEvent(QCloseEvent* event)
{
    hide();  // ends the modal run as Done does
    event->accept();
}

void Utility::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // fromRgb ignores the alpha bits, so the colour is opaque although kBackColour has zeros
    // there. The extra pixel each way falls outside the widget and is clipped.
    painter.fillRect(QRect(0, 0, width() + 1, height() + 1), QColor::fromRgb(kBackColour));
}

// The stars stand until an action writes its result. The folder actions write only m_Status, so
// m_Info keeps its star after them.
void Utility::mark()
{
    m_Info()->setText(QStringLiteral("*"));
    m_Status()->setText(QStringLiteral("*"));
}

QString Utility::applicationFolder() const
{
    return m_services.applicationDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_services.applicationDir;
}

// When the lookup fails, the application folder stands in, both for opening and as the place where
// the two rename actions look for their item.
QString Utility::preferencesFolder() const
{
    const base::Result<QString> folder = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
        kCompany, base::Utils::GetApplicationNameForPrefsFolder());
    return folder ? folder.value() : applicationFolder();
}

// Without an opener the caller gets ENOSYS, which appears in m_Status like any other code.
int64_t Utility::handOver(const QString& folder) const
{
    // The opener's answer as it comes back; a failure of the file manager later is not seen.
    if (!m_services.showFolder)
        return ENOSYS;
    return m_services.showFolder(folder).code();
}

void Utility::m_OpenAppFolder_Action()
{
    mark();
    m_Status()->setText(QString::number(handOver(applicationFolder())));
}

void Utility::m_OpenPrefFolder_Action()
{
    mark();
    m_Status()->setText(QString::number(handOver(preferencesFolder())));
}

// Opens two folders in turn, first the lookup with user false, then with user true. The first
// non-zero code skips all later steps and is the one shown: if opening the first folder gives 5,
// the second is never looked up and m_Status reads 5. A 0 means all four steps succeeded.
void Utility::m_OpenColorFolder_Action()
{
    mark();
    // A colorDirectory service takes the place of the CMSSupport lookup, whose second output is
    // not needed here.
    const auto lookUp = [this](QString& folder, bool user) -> int64_t {
        if (m_services.colorDirectory)
            return m_services.colorDirectory(folder, user);
        QString unused;
        return store::CMSSupport::GetColorDirectory(folder, unused, user);
    };
    QString folder;
    int64_t code = lookUp(folder, false);
    if (code == 0)
        code = handOver(folder);
    if (code == 0)
        code = lookUp(folder, true);
    if (code == 0)
        code = handOver(folder);
    m_Status()->setText(QString::number(code));
}

void Utility::m_DeletePrefs_Action()
{
    // One time is taken per click and passed on, so a now service fixes the stamp in the new name.
    const QDateTime when = m_services.now ? m_services.now() : QDateTime::currentDateTime();
    mark();
    setAside(QDir(preferencesFolder()).filePath(kPreferencesFile), when, false);
}

void Utility::m_DeleteDisplayInfo_Action()
{
    const QDateTime when = m_services.now ? m_services.now() : QDateTime::currentDateTime();
    mark();
    setAside(QDir(preferencesFolder()).filePath(kDisplayRecords), when, true);
}

// Renames the item within its own folder by adding a blank and the time after the full name,
// extension included. The contents are kept, and the application no longer finds them under the
// old name.
void Utility::setAside(const QString& item, const QDateTime& when, bool underRecordsLock)
{
    // The item itself, a link not followed: a link named so is renamed, never its target.
    const QFileInfo info(item);
    // Written before the rename, so the path is shown even when the rename fails.
    m_Info()->setText(QStringLiteral("Delete ") + info.absoluteFilePath());
    QString name = info.fileName() + QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The time stamp contains colons, which some file systems refuse in names. The check comes
    // before target is built, so a change made to name reaches the path.
    base::Utils::ValidateFileName(name);
    const QString target = info.absoluteDir().filePath(name);
    int code = 0;
    if (underRecordsLock) {
        // Every writer of the record folder holds its lock; none is halfway through a file.
        const base::SharedFileLock lock(info.absoluteFilePath());
        // If the lock is not obtained, nothing is renamed and EBUSY is reported. The lock object
        // lives to the end of this block, so it covers the whole rename.
        code = lock.isLocked() ? base::renameWithoutReplacing(info.absoluteFilePath(), target) : EBUSY;
    } else {
        code = base::renameWithoutReplacing(info.absoluteFilePath(), target);
    }
    // Both branches report here, after the lock has been released.
    m_Status()->setText(QString::number(code));
}

}  // namespace zentyr::app
