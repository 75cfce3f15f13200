#pragma once
// Page 24 in the real main window and sheet over the real libraries on one or two simulated
// displays, with the real display chooser and page order; the gamma and white-point popups and
// the page's world (tuning, correction switch, target and curve files) as doubles that record
// what the page asks of them, dialogs answered by script.
#include "tests/zentyrcal/pages/CalibrationSettingsFixture.h"
#include "tests/zentyrcal/pages/ShippedControlHelp.h"
#include "zentyrcal/pages/TGT_ExpertCalibrationSettings.h"
#include "zentyrcal/wizard/ExpertConsoleWorld.h"

namespace zentyr::pages::test {

// The world: file rows as the test sets them (tag: the path), every call noted.
class ExpertWorldDouble : public ExpertConsoleWorld {
public:
    struct Row {
        QString text, tag;
    };
    // Tags in the colon form the display object takes: its name is the last part.
    QList<Row> targetRows{{"A", ":t:A.tgt"}, {"B", ":t:B.tgt"}, {"c", ":t:c.tgt"}};
    QList<Row> curveRows{{"Soft", "/c/Soft.crv"}, {"-", ""}, {"Other...", ""}};
    std::function<plugins::GammaObject()> display;  // the current display object
    int currentCurve = 0;
    bool tuned = false;
    int64_t removeStatus = 0;
    std::function<int64_t()> remove;  // set: the removal's own write, its status the answer
    bool calibrationOn = true;
    QStringList calls;

    bool tuningActive() override { return tuned; }
    int64_t removeTuning() override
    {
        calls << "removeTuning";
        if (remove)
            removeStatus = remove();
        if (removeStatus == 0)
            tuned = false;
        return removeStatus;
    }
    void LoadLUTFromProfile() override { calls << "LoadLUTFromProfile"; }
    bool isCalibrationOn() const override { return calibrationOn; }
    void ToolsCorrectionEnable(bool enable) override
    {
        calls << QString("ToolsCorrectionEnable:%1").arg(enable);
        calibrationOn = enable;
    }
    void SaveTarget() override { calls << "SaveTarget"; }
    void TargetPopup_Setup(QComboBox& popup) override
    {
        quietly(popup, [&] {
            popup.clear();
            for (const Row& row : targetRows)
                popup.addItem(row.text, row.tag);
        });
    }
    void TargetPopup_SetToCurrentTarget(QComboBox& popup) override
    {
        quietly(popup, [&] {
            const QString name = display().GetTargetName();
            int found = popup.findText(name);
            if (found < 0) {
                if (popup.findText("-") < 0)
                    popup.addItem("-");
                popup.addItem(name, ":t:" + name + ".tgt");
                found = popup.count() - 1;
            }
            popup.setCurrentIndex(found);
        });
    }
    void TargetPopup_Hit(QComboBox& popup, int index, const QString& text) override
    {
        calls << "TargetPopup_Hit:" + text;
        display().SetTargetName(popup.itemData(index).toString());
        TargetPopup_SetToCurrentTarget(popup);
    }
    bool IsUntitledTargetName(const QString& text) const override { return text == u"Untitled"; }
    bool isTargetFile(const QString&) const override { return true; }  // every row stands for a file
    void CurvePopup_Setup(QComboBox& popup) override
    {
        quietly(popup, [&] {
            popup.clear();
            for (const Row& row : curveRows)
                popup.addItem(row.text, row.tag);
        });
    }
    void CurvePopup_SetToCurrentCurve(QComboBox& popup) override
    {
        quietly(popup, [&] { popup.setCurrentIndex(currentCurve); });
    }
    void CurvePopup_Hit(QComboBox&, int index, const QString& tag) override
    {
        calls << "CurvePopup_Hit:" + tag;
        currentCurve = index;
    }
    void showNewCurveEditor() override
    {
        calls << "CurvesNew";
        if (newCurveEditor)
            newCurveEditor();  // what the editor leaves; none: Cancel
    }
    std::function<void()> newCurveEditor;

    QStringList noted(const QString& prefix) const { return calls.filter(prefix); }
};

class ExpertConsole : public CalibrationSettings {
protected:
    void start(int count, int mode = 2)
    {
        CalibrationSettings::start(count, mode);
        expertWorld.display = [this] { return current(); };
        for (int i = 0; i < count; ++i)
            object(i).SetTargetName(":t:A.tgt");
    }
    // A fresh main window whose page 24 is the expert console; shows `page`.
    app::AppDialog& openExpert(int page = TGT_ExpertCalibrationSettings::kNumber)
    {
        ownPages = [this](int number) -> app::WizardPage* {
            if (number != TGT_ExpertCalibrationSettings::kNumber)
                return nullptr;
            return new TGT_ExpertCalibrationSettings(context(), {&dialogs, popupOperations(), pageWorld});
        };
        return open(page);
    }
    // The console on one display, its help pane following the pointer over the shipped pages.
    void openWithShippedHelp(ShippedHelp& shipped)
    {
        start(1);
        help = shipped.help();
        router = help.router([this]() -> app::WizardPage* { return window ? sheet().CurrentPage() : nullptr; });
        openExpert();
    }
    TGT_ExpertCalibrationSettings& expert()
    {
        return *static_cast<TGT_ExpertCalibrationSettings*>(sheet().page(TGT_ExpertCalibrationSettings::kNumber));
    }
    QRect at(const char* name) { return place(&expert(), expert().widget(QString::fromLatin1(name))); }
    // A text typed into a field as the user types: the field shown, each change raised.
    static void type(QLineEdit& field, const QString& text)
    {
        field.selectAll();
        field.del();
        field.setText(text);
    }

    ExpertWorldDouble expertWorld;
    ExpertConsoleWorld* pageWorld = &expertWorld;  // the world the page is given
};

}  // namespace zentyr::pages::test
