#pragma once
// The new-curve window, in its least form: shown modally over the current display's target.
// OK saves the curve being made as a curve file (App.SaveCurve) and closes; Cancel puts back the
// three channels' target curves and the target name as they were when the window opened, and
// closes. Either way the open information and curve windows are refreshed once it closes; the
// caller gets nothing back.
#include "common/plugins/GammaTarget.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"

#include <QDialog>
#include <QPushButton>

#include <array>
#include <functional>
#include <vector>

namespace zentyr::tools {

struct CurvesNewServices {
    std::function<plugins::IGammaTarget&()> gamma;                   // the current display's target
    std::function<int64_t(QString& name, QString& path)> saveCurve;  // App.SaveCurve
    std::function<void()> refreshWindows;                            // the open information and curve windows
};

class CurvesNew : public QDialog {
    Q_OBJECT
public:
    // The points a channel's target curve is kept at while the window is open.
    static constexpr int kCurvePoints = 256;

    CurvesNew(const ui::builder::BuildContext& context, CurvesNewServices services, QWidget* parent = nullptr);

    // Runs the window modally until OK or Cancel closes it.
    void ShowModal();

    QPushButton* OKButton() const { return m_controls.get<QPushButton>(u"OKButton"); }
    QPushButton* CancelButton() const { return m_controls.get<QPushButton>(u"CancelButton"); }

    void OKButton_Action();
    void CancelButton_Action();

protected:
    void done(int result) override;

private:
    CurvesNewServices m_services;
    ui::builder::ControlTable m_controls;
    std::array<std::vector<double>, 3> m_savedCurves;
    std::array<bool, 3> m_hadCurve{};
    QString m_savedName;
};

}  // namespace zentyr::tools
