#pragma once
// Hides the mouse pointer during measurements; a hold keeps it visible while the user works
// the display's controls, until a hide request releases the hold.
namespace zentyr::ui {

class CursorControl {
public:
    ~CursorControl();
    void CursorHide(bool release);
    void CursorShow(bool hold);

    bool mCursorHidden = false;
    bool mCursorLockedOn = false;
};

}  // namespace zentyr::ui
