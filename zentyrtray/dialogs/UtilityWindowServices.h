#pragma once
// What the utility's windows need of its application object (UtilityApp, Utils, Globals): the
// application object implements this; tests hand in a double. Kept small so that the windows
// build without the application core.
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <exception>

class QWidget;

namespace zentyr::tray {

class UtilityWindowServices {
public:
    virtual ~UtilityWindowServices() = default;

    // Centred across the main screen's whole area; the top a quarter of the free height down
    // unless vertically centred.
    virtual void DoCenterOnMainScreen(QWidget& window, bool centreVertically) = 0;
    virtual bool IsZentyrC() const = 0;
    // The pictures "ZentyrCUtilityIcon" and "ZCUtilitySplash"; a failure to load one throws.
    virtual QPixmap GetZentyrIcon() = 0;
    virtual QPixmap ZCUtilitySplash() = 0;
    virtual QString GetApplicationName() const = 0;
    virtual QString GetApplicationVersion() const = 0;
    virtual QString GetVersionString(const QString& templateText) const = 0;
    // fAppName: the utility's own name, "ZentyrTray".
    virtual QString fAppName() const = 0;
    // Reports the failure as "[module:location]" and ends the utility.
    virtual void HandleExceptionByCode(const std::exception_ptr& error, int64_t module, int64_t location,
                                       bool unused) = 0;
    // Whether the Control key is held at the moment of asking.
    virtual bool IsControlKeyDown() const = 0;
};

// Runs one guarded step of a utility class: a runtime error inside it goes to the application's
// report with the class's module number and the step's location number.
template <typename Step>
void guardedStep(UtilityWindowServices& app, int64_t module, int64_t location, Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
        app.HandleExceptionByCode(std::current_exception(), module, location, true);
    }
}

// The versions of the libraries the utility runs on, "Qt 6.4.2, Little CMS 2.14": what the
// about window shows with Control held, in place of another firm's plug-in kit version.
QString libraryVersions();

}  // namespace zentyr::tray
