#pragma once
// The profile window over five profiles (a room-light set of three, Office and Lab_high), the
// first display on the set's low member; rows selected by their text, the messages read back.
#include "tests/zentyrtray/profiles/ProfilesFixture.h"

namespace zentyr::test {

class ProfileActionsTest : public ProfilesFixture {
protected:
    void SetUp() override
    {
        studioLow =
            profile(panovex.user, "Studio_low.icc", displayProfile("Studio_low", {"vcgt", "QV00", "QV01", "QV02"}));
        profile(panovex.user, "Studio_med.icc", displayProfile("Studio_med", {}));
        profile(panovex.user, "Studio_high.icc", displayProfile("Studio_high"));
        office = profile(panovex.user, "Office.icc", displayProfile("Office", {"vcgt", "QV00", "QV01", "QV02"}));
        profile(panovex.user, "Lab_high.icc", displayProfile("Lab_high"));
        setDisplayProfile(0, studioLow, "Studio Display");
    }
    void select(tray::ProfileManagement& window, const QString& text)
    {
        window.ProfilesListBox()->setCurrentRow(rowOf(window, text));
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& request : dialogs.shown())
            texts << request.message;
        return texts;
    }
    QString studioLow, office;
};

}  // namespace zentyr::test
