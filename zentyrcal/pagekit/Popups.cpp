#include "zentyrcal/pagekit/Popups.h"
#include "zentyrcal/pagekit/PopupsRows.h"

#include "common/base/NumberFormat.h"
#include "common/base/Utils.h"
#include "common/colour/ColorSpaces.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/builder/BevelButton.h"

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include <charconv>
#include <cstdio>
#include <initializer_list>

namespace zentyr::pages::Popups {

void refresh(const PopupsContext& context, std::initializer_list<tools::ToolWindow> windows)
{
    if (context.toolWindows)
        context.toolWindows->refreshOpen(windows);
}

void refreshAll(const PopupsContext& context)
{
    if (context.toolWindows)
        context.toolWindows->refreshTargetWindows();
}

int32_t OpenCurveFileTellingOnce(const PopupsContext& context, plugins::IGammaTarget& gamma, const QString& path,
                                 int32_t pathStyle, const QString& source)
{
    const auto load = [&] { return gamma.OpenCurveFile(path, pathStyle); };
    QStringList reports;
    const int32_t code =
        context.files.takingLibraryReports ? context.files.takingLibraryReports(load, reports) : load();
    if (code != 0 && context.messages)
        ui::DisplayError(*context.messages, gamma.GetMonitorHandle(),
                         ui::messageWithLibraryReports(texts::Vosk3_10_Strings::IDS_ErrTargetRead(), reports), code,
                         source, QString(), false, 6);
    return code;
}

namespace {

namespace s = texts::Vosk3_10_Strings;

QString fmt(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

// SScanfInteger with "%d" (or "D%d"): the number in front, when there is one.
bool scanInteger(const QString& text, const char* format, int& value)
{
    int read = 0;
    if (std::sscanf(text.toUtf8().constData(), format, &read) != 1)
        return false;
    value = read;
    return true;
}

// SScanfDouble with "%f": the leading number, scanned in single precision, point as separator
// whatever the locale.
bool scanFloat(const QString& text, double& value)
{
    const QByteArray bytes = text.trimmed().toUtf8();
    float read = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), read);
    if (error != std::errc() || end == bytes.constData())
        return false;
    value = read;
    return true;
}

bool isTopLevel(const PopupsContext& context) { return context.level && context.level() == 2; }

QString marked(const QString& text, bool recommended) { return recommended ? text + recommendedMark() : text; }

int findUnmarked(const QComboBox& popup, const QString& wanted)
{
    for (int row = 0; row < popup.count(); ++row)
        if (same(withoutMark(popup.itemText(row)), wanted))
            return row;
    return -1;
}

// Steps 3 to 5 of every select operation: nothing when the current text already matches,
// else the first row showing the wanted text, else a row appended (after a separator only
// the first time in the run).
void selectOrAppend(QComboBox& popup, const QString& current, const QString& wanted, bool& firstAddition,
                    const QString* tag)
{
    if (same(current, wanted))
        return;
    if (const int row = findUnmarked(popup, wanted); row >= 0) {
        selectHidden(popup, row);
        return;
    }
    if (firstAddition) {
        firstAddition = false;
        addSeparator(popup);
    }
    popup.addItem(wanted, tag ? QVariant(*tag) : QVariant());
    selectHidden(popup, popup.count() - 1);
}

// After a luminance or white-point choice: a name with "Gamma" in it stays.
void renameUnlessGamma(plugins::IGammaTarget& gamma)
{
    if (!gamma.GetTargetName().contains(s::IDS_GammaTitle(), Qt::CaseInsensitive))
        gamma.SetTargetName(s::IDS_UntitledTarget());
}

}  // namespace

void RemoveSuffix(QString& name)
{
    if (name.size() < 4)
        return;
    const QString suffix = name.right(4).toLower();
    if (suffix == QLatin1String(".crv") || suffix == QLatin1String(".tgt"))
        name.chop(4);
}

void AddToList(QComboBox& popup, QString text, const QString& tag, bool sorted)
{
    RemoveSuffix(text);
    if (sorted) {
        for (int row = 0; row < popup.count(); ++row) {
            if (QString::compare(popup.itemText(row), text, Qt::CaseInsensitive) > 0) {
                popup.insertItem(row, text, tag);
                return;
            }
        }
    }
    popup.addItem(text, tag);
}

void AddToListBevel(QToolButton& button, QString text, const QString&, bool)
{
    RemoveSuffix(text);
    // A bevel button keeps its rows itself: its menu is the button's only while it has some.
    if (auto* bevel = qobject_cast<ui::builder::BevelButton*>(&button)) {
        bevel->AddRow(text);
        return;
    }
    QMenu* menu = button.menu();
    if (!menu) {
        menu = new QMenu(&button);
        button.setMenu(menu);
    }
    menu->addAction(text);
}

QString recommendedMark() { return QStringLiteral(" - ") + s::IDS_TEXT_Recommended(); }

QString withoutMark(const QString& text)
{
    QString result = text;
    const QString mark = recommendedMark();
    if (const qsizetype at = result.indexOf(mark, 0, Qt::CaseInsensitive); at >= 0)
        result.remove(at, mark.size());
    return result;
}

QString JustNumber(const QString& text)
{
    int value = 0;
    if (!text.isEmpty() && text.front().isDigit() && scanInteger(text, "%d", value))
        return QString::number(value);
    return withoutMark(text);
}

void addSeparator(QComboBox& popup)
{
    popup.insertSeparator(popup.count());
    popup.setItemText(popup.count() - 1, QStringLiteral("-"));
}

bool isSeparator(const QComboBox& popup, int row)
{
    return popup.itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

// ---- gamma ----

namespace {

QString gammaRow(const QString& value) { return s::IDS_GammaItem().replace(QStringLiteral("#1"), value); }

// "#0.00" with one trailing "0" removed: 2.25, 2.2, 2.0.
QString gammaValueText(double gamma)
{
    QString text = fmt(gamma, "#0.00");
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

}  // namespace

void GammaPopup_Setup(const PopupsContext& context, QComboBox& popup)
{
    const bool top = isTopLevel(context);
    const QList<double> values =
        top ? QList<double>{1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4} : QList<double>{1.8, 2.0, 2.2, 2.4};
    fillHidden(popup, [&] {
        for (const double value : values)
            popup.addItem(marked(gammaRow(fmt(value, "0.0")), value == 2.2));
        if (top) {
            addSeparator(popup);
            popup.addItem(s::IDS_CustomGammaTitle());
        }
    });
}

void GammaPopup_SetToCurrentTarget(const PopupsContext& context, QComboBox& popup)
{
    plugins::IGammaTarget& gamma = context.gamma();
    QString curve = gamma.GetCurveName();
    RemoveSuffix(curve);
    const double g = gamma.GetTargetGamma();
    const QString wanted = g == 0 ? s::IDS_Native() : g == -1 ? curve : gammaRow(gammaValueText(g));
    const QString tag = g == -1 ? gamma.GetCurvePath() : wanted;
    selectOrAppend(popup, JustNumber(selectedText(popup)), wanted, context.state->gammaFirstAddition, &tag);
}

void GammaPopup_Hit(const PopupsContext& context, QComboBox& popup, int index, const QString& text)
{
    plugins::IGammaTarget& gamma = context.gamma();
    double value = -1;
    if (same(text, s::IDS_Native())) {
        value = 0;
    } else if (same(text, s::IDS_CustomGammaTitle())) {
        value = gamma.GetTargetGamma();
        const CustomValueAnswer answer = context.dialogs->customGamma(value);
        if (answer.result == TargetDialogs::kOK)
            value = answer.value;
    } else {
        const QString prefix = s::IDS_GammaItem().chopped(3);  // the placeholder " #1" cut off
        if (text.size() >= prefix.size() && text.startsWith(prefix, Qt::CaseInsensitive))
            base::Utils::SScanfDouble_(text, QStringLiteral("%*s %f"), value);
    }
    // Every choice, a cancelled dialog included, stores a gamma and renames the target.
    gamma.SetTargetGammaExt(value);
    gamma.SetTargetName(s::IDS_UntitledTarget());
    if (value == -1)
        OpenCurveFileTellingOnce(context, gamma, popup.itemData(index).toString(), 1,
                                 QStringLiteral("HandleTargetGammaPopupHit-OpenCurveFile"));
    refreshAll(context);
    GammaPopup_SetToCurrentTarget(context, popup);
}

// ---- luminance ----

bool IsLuminanceRecommended(const PopupsContext& context, const QString& text)
{
    const QString row = withoutMark(text);
    switch (context.gamma().GetMonitorType()) {
    case 0: return same(row, QStringLiteral("120")) || same(row, s::IDS_TEXT_LCD_BrightnessTarget());
    case 1: return same(row, QStringLiteral("90")) || same(row, s::IDS_TEXT_CRT_BrightnessTarget());
    case 2:
    case 3: return same(row, s::IDS_Native());
    default: return false;
    }
}

void LuminancePopup_Setup(const PopupsContext& context, QComboBox& popup)
{
    const bool top = isTopLevel(context);
    const QStringList values = top ? QStringList{"80", "90", "100", "120", "140", "160", "180"}
                                   : QStringList{texts::Vosk3_10_StringsCHANGED::IDS_TEXT_Adjust()};
    fillHidden(popup, [&] {
        for (const QString& value : values)
            popup.addItem(marked(JustNumber(value), IsLuminanceRecommended(context, value)));
        addSeparator(popup);
        popup.addItem(marked(s::IDS_Native(), IsLuminanceRecommended(context, s::IDS_Native())));
        if (top)
            popup.addItem(s::IDS_CustomGammaTitle());
    });
}

void LuminancePopup_SetToCurrentTarget(const PopupsContext& context, QComboBox& popup)
{
    plugins::IGammaTarget& gamma = context.gamma();
    const double luminance = base::Utils::CurLumUnits(gamma.GetTargetWhiteLuminance());
    QString wanted = s::IDS_UncorrectedColor();
    if (gamma.mLuminanceMode() == 1 && luminance != -1) {
        wanted = fmt(luminance, "##0");
        if (context.level && context.level() == 1) {
            if (wanted == QLatin1String("90"))
                wanted = s::IDS_TEXT_CRT_BrightnessTarget();
            else if (wanted == QLatin1String("120"))
                wanted = s::IDS_TEXT_LCD_BrightnessTarget();
        }
    }
    selectOrAppend(popup, JustNumber(selectedText(popup)), wanted, context.state->luminanceFirstAddition, nullptr);
}

void LuminancePopup_Hit(const PopupsContext& context, QComboBox& popup, const QString& text)
{
    plugins::IGammaTarget& gamma = context.gamma();
    const auto store = [&gamma](double luminance) {
        gamma.SetUserWhiteLuminance(luminance);
        gamma.SetUserBlackLuminance(-1);
        gamma.SetTargetFileWhiteLuminance(-1);
        gamma.SetTargetFileBlackLuminance(-1);
        gamma.setLuminanceMode(1);
    };
    bool applied = true;
    double value = 0;
    if (same(withoutMark(text), s::IDS_UncorrectedColor())) {
        gamma.setLuminanceMode(0);
    } else if (same(text, s::IDS_CustomColor())) {
        const CustomValueAnswer answer = context.dialogs->customLuminance(gamma.GetTargetWhiteLuminance());
        applied = answer.result == TargetDialogs::kOK;
        if (applied)
            store(answer.value);
    } else if (same(JustNumber(text), s::IDS_TEXT_CRT_BrightnessTarget())) {
        store(90);
    } else if (same(JustNumber(text), s::IDS_TEXT_LCD_BrightnessTarget())) {
        store(120);
    } else if (scanFloat(text, value)) {
        store(value);
    }
    if (applied) {
        renameUnlessGamma(gamma);
        refresh(context, {tools::ToolWindow::Information});
    }
    LuminancePopup_SetToCurrentTarget(context, popup);
}

// ---- white point ----

bool IsWhitePointRecommended(const PopupsContext& context, const QString& text)
{
    const QString row = withoutMark(text);
    switch (context.gamma().GetMonitorType()) {
    case 0:
    case 3: return same(row, QStringLiteral("6500K"));
    case 1: return same(row, QStringLiteral("5800K"));
    case 2: return same(row, s::IDS_Native());
    default: return false;
    }
}

void WhitePointPopup_Setup(const PopupsContext& context, QComboBox& popup)
{
    const bool top = isTopLevel(context);
    const QList<int> kelvins = top ? QList<int>{4000, 5000, 5800, 6500, 7500, 9300} : QList<int>{5000, 5800, 6500};
    fillHidden(popup, [&] {
        for (const int kelvin : kelvins) {
            const QString row = JustNumber(QString::number(kelvin)) + QLatin1Char('K');
            popup.addItem(marked(row, IsWhitePointRecommended(context, row)));
        }
        addSeparator(popup);
        popup.addItem(marked(s::IDS_Native(), IsWhitePointRecommended(context, s::IDS_Native())));
        if (top)
            popup.addItem(s::IDS_CustomGammaTitle());
    });
}

void WhitePointPopup_SetToCurrentTarget(const PopupsContext& context, QComboBox& popup)
{
    plugins::IGammaTarget& gamma = context.gamma();
    const int32_t code = gamma.GetTargetKelvin();
    QString wanted;
    if (code == -1) {
        wanted = s::IDS_UncorrectedColor();
    } else if (code < -1) {
        wanted = QLatin1Char('D') + fmt(-code, "00");
    } else if (code > 0) {
        wanted = fmt(code, "####0") + QLatin1Char('K');
    } else {
        colour::XYZColor white = gamma.GetTargetWhitePoint();
        colour::XYZNormalize(white);
        wanted = QStringLiteral("x ") + fmt(white.X, "0.000") + QStringLiteral(" y ") + fmt(white.Y, "0.000");
    }
    // Unlike the other two, the selected row is compared as shown, mark included.
    selectOrAppend(popup, selectedText(popup), wanted, context.state->whitePointFirstAddition, nullptr);
}

void WhitePointPopup_Hit(const PopupsContext& context, QComboBox& popup, const QString& text)
{
    plugins::IGammaTarget& gamma = context.gamma();
    int result = TargetDialogs::kOK;
    // "Do Not Adjust" begins with a D: it is tested before the daylight rows.
    if (same(withoutMark(text), s::IDS_UncorrectedColor())) {
        gamma.SetTargetWhitePoint(-1);
    } else if (same(text, s::IDS_CustomColor())) {
        result = context.dialogs->customWhitePoint(gamma);
    } else if (text.startsWith(QLatin1Char('D'), Qt::CaseInsensitive)) {
        int d = 0;
        scanInteger(text, text.front() == QLatin1Char('D') ? "D%d" : "d%d", d);
        colour::XYZColor white;
        colour::DValueToXYZ(d, white);
        gamma.SetTargetWhitePoint(white);
        gamma.SetTargetWhitePoint(-d);
    } else if (text.startsWith(QLatin1Char('x'), Qt::CaseInsensitive)) {
        double x = 0, y = 0;
        base::Utils::SScanfDouble2_(text, QStringLiteral("x %f y %f"), x, y);
        gamma.SetTargetWhitePoint(colour::XYZColor{x, y, 1 - x - y});
    } else {
        int kelvin = 0;
        scanInteger(text, "%d", kelvin);
        gamma.SetTargetWhitePoint(kelvin);
    }
    if (result == TargetDialogs::kOK) {
        renameUnlessGamma(gamma);
        refreshAll(context);
    }
    WhitePointPopup_SetToCurrentTarget(context, popup);
}

}  // namespace zentyr::pages::Popups
