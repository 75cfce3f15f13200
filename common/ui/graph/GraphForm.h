#pragma once
// The graph's dictionary form, read and checked whole before anything of a graph changes.
#include "common/ui/graph/DataSet.h"

#include <QString>

#include <optional>
#include <vector>

namespace zentyr::ui::graph {

struct GraphForm {
    Color axisColor = 0;
    Color labelColor = 0;
    QString graphName, xLabel, yLabel;
    int64_t tickMarks = 5;
    std::vector<DataSetPtr> sets;  // hidden
};

inline constexpr int kMaxGraphSets = 1024;

// nullopt for another "objType", a missing key, a value of the wrong kind, a missing index or
// more than kMaxGraphSets sets (each at most DataSet::kMaxPoints points).
std::optional<GraphForm> readGraphForm(const xml::Dictionary& dictionary);

}  // namespace zentyr::ui::graph
