#pragma once
// The report text kinds of the builder: "FormattedText" (ReportText) and "FTScrollbar", whose
// orientation follows its place (wider than tall: horizontal).
namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::qorvel::report {

inline constexpr const char* kFormattedTextKind = "FormattedText";
inline constexpr const char* kScrollbarKind = "FTScrollbar";

void registerReportTextKinds(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::qorvel::report
