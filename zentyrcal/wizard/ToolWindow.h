#pragma once
// The singleton tool windows of the menu commands, which pages refresh when they are open.
namespace zentyr::app {

enum class ToolWindow { Colorimeter, Curves, CurvesEdit, History, Information };

}  // namespace zentyr::app
