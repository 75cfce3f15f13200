#pragma once
// One curve of the line graph: points in the order added, a line colour, a name and whether
// the graph draws it. Misuse (an index outside the points, extremes of an empty set) throws
// std::out_of_range and changes nothing.
#include "common/xml/XmlValue.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zentyr::ui::graph {

// Colours as the framework's 32-bit values, 0x00RRGGBB; the top byte is alpha, 0 meaning opaque.
using Color = uint32_t;

class DataSet {
public:
    DataSet() = default;
    DataSet(const QString& name, Color colour);

    // The set's dictionary form; nullopt when a key is missing, a value is of the wrong kind,
    // an index is missing or the set is larger than kMaxPoints. The set comes back hidden.
    static std::optional<DataSet> fromDictionary(const xml::Dictionary& dictionary);
    xml::DictionaryPtr dictValue() const;

    static constexpr int kMaxPoints = 1 << 16;

    void addValue(double x, double y);
    int count() const { return static_cast<int>(m_xvalues.size()); }

    double xvalue(int i) const;
    double yvalue(int i) const;
    void setXvalue(int i, double v);
    void setYvalue(int i, double v);
    void removeRow(int i);

    // Over the points that are not NaN, whose place in a sort is undefined.
    double minx() const;
    double maxx() const;
    double miny() const;
    double maxy() const;

    Color getColor() const { return m_lineCol; }
    void setColor(Color colour) { m_lineCol = colour; }
    const QString& name() const { return m_name; }
    void setName(const QString& text) { m_name = text; }
    bool Visible() const { return m_visible; }
    void ShowHide(bool show) { m_visible = show; }

    // Appends source to target; target keeps what it holds in front.
    static void dupArray(const std::vector<double>& source, std::vector<double>& target);

    const std::vector<double>& xvalues() const { return m_xvalues; }
    const std::vector<double>& yvalues() const { return m_yvalues; }

private:
    void checkIndex(int i) const;
    static std::vector<double> sortedCopy(const std::vector<double>& column);

    Color m_lineCol = 0;
    bool m_visible = false;
    std::vector<double> m_xvalues;
    std::vector<double> m_yvalues;
    QString m_name;
};

using DataSetPtr = std::shared_ptr<DataSet>;

}  // namespace zentyr::ui::graph
