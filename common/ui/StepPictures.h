#pragma once
// Our own 22 x 22 drawings of the step list's pictures, by resource name:
// "ProgressBarIncompleteTask", "ProgressBarCurrentTask", "ProgressBarCompletedTask".
#include <QPixmap>
#include <QString>

namespace zentyr::ui {

inline constexpr const char* kPendingStepPicture = "ProgressBarIncompleteTask";
inline constexpr const char* kCurrentStepPicture = "ProgressBarCurrentTask";
inline constexpr const char* kCompletedStepPicture = "ProgressBarCompletedTask";

// Null for any other name.
QPixmap stepPicture(const QString& name);

}  // namespace zentyr::ui
