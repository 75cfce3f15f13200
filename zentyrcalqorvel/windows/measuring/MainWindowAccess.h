#pragma once
// What the test windows do with the main window (wndMain): its page panel's value, the gamma
// preset field txtGamma, the OSD list lstOSDSettings, the tone-response test it holds
// (mLuminanceThread) and Show. The main window implements it; every call comes on the GUI
// thread.
#include <memory>

namespace zentyr::qorvel {

class Task;

class MainWindowAccess {
public:
    virtual ~MainWindowAccess() = default;

    virtual void setPage(int value) = 0;  // PagePanel1.Value
    virtual void Show() = 0;
    virtual void clearGammaText() = 0;     // txtGamma's text emptied
    virtual void removeOsdSettings() = 0;  // every row of lstOSDSettings removed
    // mLuminanceThread emptied; what it held, none when it held none.
    virtual std::shared_ptr<Task> takeLuminanceThread() = 0;
};

}  // namespace zentyr::qorvel
