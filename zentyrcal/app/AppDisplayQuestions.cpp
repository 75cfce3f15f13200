// App's questions about the current display object: its names and its profile.
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppDisplayProfile.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/ZentyrProfileTests.h"

namespace zentyr::app {
namespace {

// The profile object is handed out only while the gamma object reports a current display object.
// Null stands for every other case, a missing displayProfile included.
const AppDisplayProfile* currentDisplayObject(const AppEnvironment& env)
{
    return env.gamma && env.gamma->exists() ? env.displayProfile : nullptr;
}

ProfileMarks currentProfileMarks(const AppEnvironment& env)
{
    const AppDisplayProfile* gamma = currentDisplayObject(env);
    // Without a display object the marks are default-constructed, so no file is read. Otherwise
    // the profile path is asked for anew at each question.
    return gamma ? profileMarksOfFile(gamma->profilePath()) : ProfileMarks{};
}

}  // namespace

void App::GetDisplayNameAndIDConvoluted(QString& displayName, QString& userDisplayName,
                                        display::DisplayId& displayId) const
{
    const AppDisplayProfile* gamma = currentDisplayObject(m_env);
    // A non-null gamma proves that m_env.gamma was tested as well, so the handle can be asked for
    // without another check.
    AppDisplayNames::GetDisplayNameAndIDConvoluted(gamma, gamma ? m_env.gamma->GetMonitorHandle() : 0, displayName,
                                                   userDisplayName, displayId);
}

bool App::IsZentyrProofableProfile() const { return currentProfileMarks(m_env).proofable(); }

bool App::IsZentyrTuneableProfile() const { return currentProfileMarks(m_env).tuneable(); }

}  // namespace zentyr::app
