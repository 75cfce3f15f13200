/*
 * Builds the toast's content from a control table and then places it by its text. The constructor
 * creates the controls through `buildPage`, gives the labels their documents, fits title and
 * message to the width, and passes the two heights to `toastLayout` for the final places. Controls
 * are found by their table names, so the rows, the bindings and the accessors must use the same
 * strings. Clicks go through the bindings to the view's methods and on to the callbacks in
 * `m_actions`.
 */
#include "zentyrengage/toast/ToastContent.h"

#include "common/texts/Catalogue.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrengage/toast/ToastControls.h"

#include <QLabel>
#include <QTextDocument>

#include <cstring>
#include <utility>

namespace zentyr::engage {
namespace {
using namespace ui::builder;

// Shared by the icon's row and the picture source in `toastBuildContext`, which answers any other
// name with a null pixmap.
constexpr const char* kIconPicture = "ZentyrEngageIcon";
// Drawn larger than the 36-pixel label that shows it; `setScaledContents` in the constructor
// scales it down.
constexpr int kIconPictureSize = 128;
// A toast stays a toast whatever the push sends: its buttons below the text stay on screen.
constexpr int kMaxTitleHeight = 120;
// With both texts at their limits the message starts at 220, the buttons at 560, and the content
// is 618 high.
constexpr int kMaxMessageHeight = 320;

// The property name must stay the one `styleOf` searches for; the enum travels as a plain number
// and is cast back there.
constexpr Property kCloseStyle[] = {{"buttonStyle", static_cast<int>(ToastButton::ButtonStyle::close)}};
constexpr Property kWhiteStyle[] = {{"buttonStyle", static_cast<int>(ToastButton::ButtonStyle::white)}};
constexpr Property kRedStyle[] = {{"buttonStyle", static_cast<int>(ToastButton::ButtonStyle::red)}};

// These places equal `toastLayout(340, 40, 40)`. The constructor overrides them, so a lasting
// change of position belongs in that function as well.
constexpr ControlSpec kControls[] = {
    control("CloseButton", "ToastButton", {294, 20, 26, 26}).withText(literal("\u2715")).with(kCloseStyle),
    control("Icon", kind::Label, {30, 44, 36, 36}).showing(kIconPicture),
    control("DeviceName", "ToastLabel", {70, 50, 214, 40}),
    control("Title", "ToastLabel", {28, 90, 284, 40}),
    control("Message", "ToastLabel", {28, 140, 284, 40}),
    control("DontShowAgainButton", "ToastButton", {28, 200, 158, 38})
        .withText(key("Localizable.DontShowAgain"))
        .with(kWhiteStyle),
    control("OKButton", "ToastButton", {252, 200, 60, 38}).withText(key("Localizable.Ok")).with(kRedStyle),
};

constexpr Binding<ToastContentView> kBindings[] = {
    on("CloseButton", Event::Action, &ToastContentView::crossClicked),
    on("DontShowAgainButton", Event::Action, &ToastContentView::dontShowAgainClicked),
    on("OKButton", Event::Action, &ToastContentView::okClicked),
};

const DeclareWindow kDeclared{declare("ToastContentView", nullptr, {kControls}, kBindings)};

ToastButton::ButtonStyle styleOf(const ControlSpec& row)
{
    for (size_t i = 0; i < row.propertyCount; ++i) {
        if (std::strcmp(row.properties[i].name, "buttonStyle") == 0)
            return static_cast<ToastButton::ButtonStyle>(row.properties[i].value.number);
    }
    // A row without the property becomes a red button.
    return ToastButton::ButtonStyle::red;
}

// An unset callback is skipped, as calling an empty `std::function` throws.
void run(const std::function<void()>& action)
{
    if (action)
        action();
}
}  // namespace

// Everything below the title moves with the fitted heights. For width 340 and heights 30 and 50,
// the message starts at 130, the buttons at 130 + 50 + 20 = 200, and the content ends at 258: 38
// for the buttons and 20 of margin. The left button ends at 186 and OK starts at `width - 88`, so
// below a width of 274 the two overlap.
ToastLayout toastLayout(int width, int titleHeight, int messageHeight)
{
    ToastLayout layout;
    layout.cross = {width - 46, 20, 26, 26};
    layout.icon = {30, 44, 36, 36};
    layout.deviceName = {70, 50, width - 126, 40};
    layout.title = {28, 90, width - 56, titleHeight};
    layout.message = {28, titleHeight + 100, width - 56, messageHeight};
    const int buttonsTop = layout.message.y() + messageHeight + 20;
    layout.dontShowAgain = {28, buttonsTop, 158, 38};
    layout.ok = {width - 88, buttonsTop, 60, 38};
    layout.contentHeight = buttonsTop + 58;
    return layout;
}

// Built once, on first use. The names added here are those in the second column of `kControls`;
// the new widgets belong to the parent they are given.
const KindRegistry& toastKinds()
{
    static const KindRegistry kinds = [] {
        KindRegistry registry = KindRegistry::withPlainKinds();
        registry.add("ToastButton", [](QWidget* parent, const ControlSpec& row, const BuildContext&) -> QObject* {
            return new ToastButton(styleOf(row), parent);
        });
        registry.add("ToastLabel", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
            return new ToastLabel(parent);
        });
        return registry;
    }();
    return kinds;
}

const BuildContext& toastBuildContext()
{
    // Static like the context itself, which keeps only a pointer to it.
    static PictureCache pictures([](const QString& name) {
        return name == QLatin1String(kIconPicture) ? ui::drawZentyrCIcon(kIconPictureSize) : QPixmap();
    });
    static const BuildContext context{&toastKinds(), [](QStringView key) { return texts::textForKey(key); }, &pictures,
                                      nullptr};
    return context;
}

ToastContentView::ToastContentView(int width, Texts texts, Actions actions) : m_actions(std::move(actions))
{
    resize(width, 0);
    m_controls = buildPage(*this, toastBuildContext(), {kControls}, kBindings);
    if (auto* iconLabel = controlLookup(m_controls).get<QLabel>(u"Icon"))
        iconLabel->setScaledContents(true);
    label(u"DeviceName")->setDocument(std::move(texts.deviceName));
    label(u"Title")->setDocument(std::move(texts.title));
    label(u"Message")->setDocument(std::move(texts.message));

    // The heights are not known yet, but the label widths depend on `width` alone, so zeros will
    // do for this first pass.
    ToastLayout layout = toastLayout(width, 0, 0);
    for (const auto& [name, most] : {std::pair{u"Title", kMaxTitleHeight}, std::pair{u"Message", kMaxMessageHeight}}) {
        ToastLabel* fitted = label(name);
        // The width has to be set before fitting, because the text wraps at the label's current
        // width. The title's width serves both labels, as the layout gives them the same; the 40
        // is replaced by the fit.
        fitted->resize(layout.title.width(), 40);
        fitted->fitHeightToText(most);
    }
    // The second pass uses the fitted heights. The device name is not fitted and keeps its fixed
    // 40.
    layout = toastLayout(width, label(u"Title")->height(), label(u"Message")->height());
    crossButton()->setGeometry(layout.cross);
    icon()->setGeometry(layout.icon);
    label(u"DeviceName")->setGeometry(layout.deviceName);
    label(u"Title")->setGeometry(layout.title);
    label(u"Message")->setGeometry(layout.message);
    dontShowAgainButton()->setGeometry(layout.dontShowAgain);
    okButton()->setGeometry(layout.ok);
    resize(width, layout.contentHeight);
}

ToastContentView::~ToastContentView() = default;

ToastButton* ToastContentView::crossButton() const
{
    return controlLookup(m_controls).get<ToastButton>(u"CloseButton");
}
ToastButton* ToastContentView::dontShowAgainButton() const
{
    return controlLookup(m_controls).get<ToastButton>(u"DontShowAgainButton");
}
ToastButton* ToastContentView::okButton() const { return controlLookup(m_controls).get<ToastButton>(u"OKButton"); }
ToastLabel* ToastContentView::label(QStringView name) const { return controlLookup(m_controls).get<ToastLabel>(name); }
QWidget* ToastContentView::icon() const { return m_controls.widget(u"Icon"); }

void ToastContentView::crossClicked() { run(m_actions.cross); }
void ToastContentView::dontShowAgainClicked() { run(m_actions.dontShowAgain); }
void ToastContentView::okClicked() { run(m_actions.ok); }

}  // namespace zentyr::engage
