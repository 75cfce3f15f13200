#pragma once
// The line-graph control: any number of curves in one pair of axes, with titles, grid, ticks,
// tick labels, an optional caption box, an optional name box and a grey frame. The drawing is
// kept in a 32-bit back buffer of the control's size, redrawn only when marked stale.
#include "common/ui/graph/DataSet.h"
#include "common/ui/graph/GraphNode.h"

#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace zentyr::ui::graph {

struct TickStop;

class GraphCanvas : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString xTickLabelFormat MEMBER xTickLabelFormat)
    Q_PROPERTY(QString yTickLabelFormat MEMBER yTickLabelFormat)
public:
    explicit GraphCanvas(QWidget* parent = nullptr);
    ~GraphCanvas() override;

    // Tick label and point texts: a non-empty answer replaces the pattern's text.
    using FormatValue = std::function<QString(double value, bool isY)>;
    void setFormatValue(FormatValue handler) { m_formatValue = std::move(handler); }

    void addSet(const DataSetPtr& set);
    // Index outside the sets: std::out_of_range, nothing changed.
    void removeSet(int index);
    void ShowHideCurve(bool show);
    void ShowHideCurve(int index, bool show);
    void reset();
    void forceUpdate();

    std::vector<DataSetPtr>& getSets() { return m_data; }
    const QImage& getPicture() const { return m_buffer; }
    int64_t maxCount() const { return m_maxItems; }
    const std::vector<std::unique_ptr<GraphNode>>& nodes() const { return m_nodes; }
    bool shouldRepaint() const { return m_shouldRepaint; }

    Color axisColor() const { return m_axisColor; }
    void setAxisColor(Color c);
    Color labelColor() const { return m_labelColor; }
    void setLabelColor(Color c);
    bool showCaptions() const { return m_showCaptions; }
    void setShowCaptions(bool b);
    bool showZero() const { return m_showZero; }
    void setShowZero(bool b);
    const QString& graphName() const { return m_graphName; }
    void setGraphName(const QString& s) { m_graphName = s; }
    const QString& xLabel() const { return m_xLabel; }
    void setXLabel(const QString& s) { m_xLabel = s; }
    const QString& yLabel() const { return m_yLabel; }
    void setYLabel(const QString& s) { m_yLabel = s; }

    static int64_t mapx(float value, int64_t size, float min, float max, int64_t offset);
    static int64_t mapy(float value, int64_t size, float min, float max, int64_t offset);

    // Draws the whole graph into target (the back buffer during a paint).
    void repaint(QImage& target);
    void drawSet(const DataSet& set, QPainter& g, bool isLongest);
    void drawSet(const DataSet& set, QPainter& g, double yMin, double yMax, double xMin, double xMax, int64_t maxItems,
                 bool isLongest);

    // The dictionary form (objType "graphCanvas") and its xmldict file.
    xml::DictionaryPtr dictValue() const;
    void save(const QFileInfo& file) const;
    // False, the graph unchanged, for a file that is not a whole, well-formed graph form.
    bool load(const QFileInfo& file);

    bool showNodes = false;
    int64_t tickMarks = 5;
    QString xTickLabelFormat = QStringLiteral("-#.#");
    QString yTickLabelFormat = QStringLiteral("-#.#");

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <typename T>
    void storeAndRepaint(T& field, T value)
    {
        field = value;
        forceUpdate();
    }
    QString formatted(double value, bool isY) const;
    void drawAxes(QPainter& g, const std::vector<TickStop>& stops, double L, double B, int PW, int PH, double TH,
                  double A);

    QImage m_buffer;
    std::vector<DataSetPtr> m_data;
    int64_t m_maxItems = 0;
    std::vector<std::unique_ptr<GraphNode>> m_nodes;
    bool m_shouldRepaint = true;
    Color m_axisColor = 0;
    Color m_labelColor = 0;
    QString m_graphName;
    bool m_showCaptions = true;
    bool m_showZero = false;
    QString m_xLabel;
    QString m_yLabel;
    FormatValue m_formatValue;
};

}  // namespace zentyr::ui::graph
