#pragma once
// The main window's help pane over a help tree of the test's own: the page and control help
// files, the blank page, a pointer the test moves, and the web links the pane hands on.
#include "common/ui/HelpBrowser.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace zentyr::app::test {

inline constexpr int kSelectCurvePage = 20;  // TGT_SelectCurve.htm
inline constexpr int kProbePage = 22;        // its help name is set by the case

class HelpPane : public Wizard {
protected:
    void SetUp() override
    {
        Wizard::SetUp();
        support = root.path() + "/Support";
        helpFolder = support + "/Help Files";
        const QString interactive = helpFolder + "/ENU/Interactive/";
        write(helpFolder + "/Blank.htm", "blank");
        write(interactive + "INF_Welcome.htm", "welcome page");
        write(interactive + "TGT_SelectCurve.htm", "select curve page");
        write(interactive + "TGT_SelectCurve/Rectangle5.htm", "page folder rectangle");
        write(interactive + "Rectangle5.htm", "shared rectangle");
        write(interactive + "OnlyShared.htm", "only shared");
        write(interactive + "A.B/Rectangle5.htm", "A.B rectangle");
        write(interactive + "NoDot/Rectangle5.htm", "NoDot rectangle");
        write(interactive + "INF_Welcome/NextButton.htm", "next on welcome");
        write(interactive + "HelpButton.htm", "the help button");
        location = {support, helpFolder, "ENU"};
        help = InteractiveHelp(wiring(location));
    }
    void TearDown() override
    {
        system::installProcessKeyState(nullptr);
        Wizard::TearDown();
    }
    static void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    InteractiveHelp::Wiring wiring(const base::HelpLocation& where)
    {
        InteractiveHelp::Wiring w;
        w.location = where;
        w.mainWindowActive = [this] { return window && window->IsActiveWindow; };
        w.build = &world.context.build;
        w.openWebLink = [this](const QUrl& link) { webLinks << link; };
        w.pointer = [this] { return pointerAt; };
        return w;
    }
    // The pointer moved onto a control, which hears of it as the window system tells it.
    void pointTo(QWidget& control)
    {
        pointerAt += QPoint(7, 3);
        enterUnmoved(control);
    }
    // A control that comes to lie under the resting pointer hears the same.
    static void enterUnmoved(QWidget& control)
    {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(&control, &enter);
    }
    AppDialog& openWithHelp()
    {
        router = help.router([this] { return window ? window->PagePanel1()->CurrentPage() : nullptr; });
        world.context.build.help = &router;
        return open();
    }
    // The text, without the mark of a picture that was not loaded.
    QString pane() const { return window->HelpViewer()->toPlainText().remove(QChar::ObjectReplacementCharacter); }
    QString file(const QString& relative) const { return helpFolder + "/ENU/Interactive/" + relative; }
    ui::HelpBrowser& browser() const { return *qobject_cast<ui::HelpBrowser*>(window->HelpViewer()); }

    QTemporaryDir root;
    QString support, helpFolder;
    base::HelpLocation location;
    ui::builder::HelpRouter router;
    QList<QUrl> webLinks;
    QPoint pointerAt{640, 400};
};

}  // namespace zentyr::app::test
