/*
 * Builds and holds the state the analysis program shares, and reaches the display under test
 * through plug-in functions looked up by name. Constructor must succeed first: it fills the
 * preferences, the tracker, the current display and the display records in that order. The display
 * calls then work on gGamma and do nothing, or answer 0, while it is empty. Loading a calibration
 * back can let events run, so a counter marks that time and one waiting callback is started after
 * it. The rest picks the report font from the system font and the language.
 */
#include "zentyrcalqorvel/app/Globals.h"

#include "common/base/Utils.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/plugins/TrackerStart.h"
#include "common/store/device/DisplayRecordsOpen.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/texts/globals.h"
#include "common/ui/builder/DialogKeys.h"
#include "zentyrcalqorvel/engine/MathUtils.h"
#include "zentyrcalqorvel/engine/Measurements.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <utility>

namespace zentyr::qorvel {
namespace {

base::Status missing(const char* what)
{
    return base::Status::failure(kMissingMember, std::string("the plug-in member or class is missing: ") + what);
}

}  // namespace

Globals::Globals(GlobalsServices services) : m_services(std::move(services)) {}
Globals::~Globals() = default;

void Globals::LoadPreferencesMonitor()
{
    // The fixed file name: texts never name files (CONSTs.IDS_PrefsFileName is a text only).
    gNewPrefs = std::make_shared<store::XmlPreferences>(QString::fromLatin1(store::kCompanyFolder),
                                                        base::Utils::GetApplicationNameForQorvelPrefsFolder(),
                                                        QString::fromLatin1(store::kPreferencesFileName));
}

// The preferences come first because they need no plug-in, so gNewPrefs is set even when a later
// step fails. App::Event_Open turns a failure into an exception.
base::Status Globals::Constructor()
{
    LoadPreferencesMonitor();
    if (!m_services.host)
        return missing(plugins::declarations::kTrackerClass);
    plugin::PluginHost& host = *m_services.host;
    if (const base::Status made = plugins::ensureTracker(host, gGammaTracker, kMissingMember); !made)
        return made;
    using Current = ZPObject* (*)(ZPObject*);
    // The lookup yields an untyped address, so the Current signature has to match the library's
    // function exactly; the compiler cannot check it.
    auto current =
        reinterpret_cast<Current>(host.findMethod(gGammaTracker.get(), plugins::declarations::kGetCurrentGammaObject));
    if (!current)
        return missing(plugins::declarations::kGetCurrentGammaObject);
    gGamma = plugin::ObjectRef(current(gGammaTracker.get()));  // the library added a reference for us
    // No display: gGamma stays empty and the start-up goes on without a message.
    return WriteDatabase();
}

base::Status Globals::WriteDatabase()
{
    if (!m_services.displayFacts)
        return base::Status::failure(kNoRecords, "the display records have no display facts to read");
    // Opened once and then reused, so a pointer from displayInfo() stays valid if the records are
    // written again.
    if (!m_displayInfo)
        m_displayInfo = store::openDisplayRecords(*m_services.displayFacts, m_services.displays,
                                                  base::Utils::GetApplicationNameForQorvelPrefsFolder());
    // The host is used unchecked here: Constructor, the one caller, has already returned if it is
    // null.
    return plugins::writeDisplayRecords(*m_services.host, gGammaTracker.get(), *m_displayInfo);
}

void Globals::Destructor() { gGammaTracker = plugin::ObjectRef(); }

void Globals::DisplayError(const QString& message, int, const QString&, const QString&, bool, int)
{
    if (!m_services.dialogs)
        return;
    ui::MessageRequest request;
    request.message = message;
    request.display = currentDisplayId();
    m_services.dialogs->message(request);
}

// Precondition: a host is set, since it is dereferenced unchecked. The callers in this class test
// it and gGamma first.
plugins::GammaObject Globals::gammaObject() const { return plugins::GammaObject(*m_services.host, gGamma); }

void Globals::restoreDisplayCorrection()
{
    if (!gGamma || !m_services.host)
        return;
    gammaObject().GammaOn();
    using Load = int32_t (*)(ZPObject*);
    if (auto load =
            reinterpret_cast<Load>(m_services.host->findGlobalMethod(plugins::declarations::kLoadLUTFromProfile))) {
        // Held just around the load, which may run events: a click handled meanwhile sees
        // handingBack() true and can put its work off through afterHandBack.
        const HandingBack underWay(*this);
        (void)load(gGamma.get());
    }
}

Globals::HandingBack::HandingBack(Globals& globals) : m_globals(globals) { ++m_globals.m_handingBack; }

Globals::HandingBack::~HandingBack()
{
    // With two guards alive the count goes 2, 1, 0, and only the step to 0 starts the callback.
    // The exchange empties the slot first, so the callback can itself register another without
    // losing it.
    if (--m_globals.m_handingBack == 0 && m_globals.m_afterHandBack)
        QTimer::singleShot(0, [then = std::exchange(m_globals.m_afterHandBack, {})] { then(); });
}

void Globals::afterHandBack(std::function<void()> then)
{
    if (!handingBack()) {
        then();
        return;
    }
    m_afterHandBack = std::move(then);
}

void Globals::switchOffDisplayCorrection()
{
    if (!gGamma || !m_services.host)
        return;
    plugins::GammaObject gamma = gammaObject();
    gamma.GammaOff();
    (void)gamma.SetLinear();
}

std::vector<plugins::GammaObject> Globals::trackerObjects() const
{
    if (!gGammaTracker || !m_services.host)
        return {};
    return plugins::GammaObject::trackerObjects(*m_services.host, gGammaTracker.get());
}

uint32_t Globals::currentDisplayId() const
{
    if (!gGamma || !m_services.host)
        return 0;
    using Handle = uint32_t (*)(ZPObject*);
    // Looked up anew at each call, so it follows gGamma if that is replaced. A missing function
    // gives 0, the same answer as no display.
    auto handle =
        reinterpret_cast<Handle>(m_services.host->findMethod(gGamma.get(), plugins::declarations::kGetMonitorHandle));
    return handle ? handle(gGamma.get()) : 0;
}

bool Globals::ProcessKeyDown(QWidget* window, const QString& key) { return ui::builder::ProcessKeyDown(window, key); }
bool Globals::PushNormalButton(QWidget* window, int kind) { return ui::builder::PushNormalButton(window, kind); }

QString systemFontFileName()
{
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (font.family().isEmpty())
        return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(font.family().toUtf8().constData()));
    if (!pattern)
        return {};
    // Both substitutions must precede FcFontMatch: they apply the configured rules and fill in
    // defaults the match relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString name;
    FcChar8* file = nullptr;
    // The file string belongs to match, so it is copied into a QString before match is destroyed
    // below.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        const QFileInfo info(QString::fromUtf8(reinterpret_cast<const char*>(file)));
        if (info.exists())
            name = info.fileName();
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return name;
}

QString chooseLangFont(const QString& systemFontFile, const QString& language)
{
    if (language == QLatin1String("KOR"))
        return texts::globals::LANG_FONT();
    if (language == QLatin1String("JPN") || language == QLatin1String("CHS") || language == QLatin1String("CHT"))
        return texts::globals::LANG_FONT64();
    // For KOR, JPN, CHS and CHT the system font file is ignored. Any other language takes it, and
    // LANG_FONT steps in when it is empty.
    return systemFontFile.isEmpty() ? texts::globals::LANG_FONT() : systemFontFile;
}

QString DefaultLangFont()
{
    // Set at the first call, so a later change of language or system font has no effect in this
    // process. That call needs the GUI application to exist, because the font database is queried.
    static const QString cached = chooseLangFont(systemFontFileName(), texts::globals::kLanguage());
    return cached;
}

}  // namespace zentyr::qorvel
