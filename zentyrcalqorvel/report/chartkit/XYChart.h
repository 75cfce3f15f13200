#pragma once
// The report's chart kit: an XY chart with its axes, plot area, layers, free text boxes, tables
// and legend, rendered into one picture at 72 dots per inch. A chart whose layers Qt Charts can
// all draw (lines, splines, scatter points) is drawn by a QChart rendered off screen; a chart
// holding a table, a label table, bars or a contour layer is drawn whole by our own painter.
// The frame (background, edge, border, drop shadow) and free text boxes are ours in both.
#include "zentyrcalqorvel/report/chartkit/ChartStyle.h"
#include "zentyrcalqorvel/report/chartkit/ChartTable.h"

#include <QImage>
#include <QMargins>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QChart;

namespace zentyr::qorvel::chart {

class Axis {
public:
    void setLinearScale(double lower, double upper, double step = 0);
    // By steps: ticks every major step from the lower limit.
    void setDateScale(double lower, double upper, double majorStep, double minorStep = 0);
    // A label list spread evenly from lower to upper.
    void setDateScale(double lower, double upper, const QStringList& labels);
    // Category labels, one per index 0, 1, 2 ...
    void setLabels(const QStringList& labels);
    // The range from the data: extended at either end by those fractions of the span; the
    // lower limit goes to 0 when it lies within zeroAffinity of the span from 0.
    void setAutoScale(double topExtension = 0.1, double bottomExtension = 0.1, double zeroAffinity = 0.8);
    void setReverse(bool reverse = true) { m_reverse = reverse; }
    void setColors(Colour axis, Colour labels = kTextColor, Colour title = -1, Colour ticks = -1);
    void setWidth(int width) { m_width = width; }
    void setTickWidth(int width) { m_tickWidth = width; }
    void setTickLength(int length) { m_tickLength = length; }
    // -1000 hides the labels.
    void setLabelOffset(double offset) { m_labelOffset = offset; }
    TextBox& setTitle(const QString& text, const QString& font = {}, double size = 8, Colour colour = kTextColor);
    TextBox& setLabelStyle(const QString& font = {}, double size = 8, Colour colour = kTextColor, double angle = 0);
    // The labels as column 0 of a table, one row per label, drawn beside the plot area.
    Table& makeLabelTable();

    // What the chart knows of its scale after layout.
    struct Scale {
        double lower = 0, upper = 1;
        std::vector<std::pair<double, QString>> ticks;  // value and label
        bool categories = false;
    };
    const Scale& scale() const { return m_scale; }
    bool reversed() const { return m_reverse; }
    bool labelsHidden() const { return m_labelOffset <= -1000; }
    Table* labelTable() const { return m_labelTable.get(); }
    const QStringList& labels() const { return m_labels; }
    const TextBox& title() const { return m_title; }
    const TextBox& labelStyle() const { return m_labelStyle; }
    QColor axisColour() const;
    QColor labelColour() const;
    Colour labelColourCode() const { return m_labelColour; }
    QColor titleColour() const;
    QColor tickColour() const;
    int width() const { return m_width; }
    int tickLength() const { return m_tickLength; }
    int tickWidth() const { return m_tickWidth; }
    double labelOffset() const { return m_labelOffset; }
    enum class Mode { Auto, Linear, Steps, LabelList, Categories };
    Mode mode() const { return m_mode; }
    double step() const { return m_step; }

    // The scale for the data values the layers put on this axis.
    void computeScale(const std::vector<double>& values, int categoryCount);

private:
    void setRange(Mode mode, double lower, double upper, double step);
    Mode m_mode = Mode::Auto;
    double m_lower = 0, m_upper = 0, m_step = 0;
    double m_topExtension = 0.1, m_bottomExtension = 0.1, m_zeroAffinity = 0.8;
    QStringList m_labels, m_dateLabels;
    bool m_reverse = false;
    Colour m_axisColour = kLineColor, m_labelColour = kTextColor, m_titleColour = -1, m_tickColour = -1;
    int m_width = 1, m_tickWidth = 1, m_tickLength = 3;
    double m_labelOffset = 0;
    TextBox m_title, m_labelStyle;
    std::unique_ptr<Table> m_labelTable;
    Scale m_scale;
};

class ColorAxis : public Axis {
public:
    void setLevels(int levels) { m_levels = levels; }
    // Colours spread over the axis's range; below and above it the two others.
    void setColorGradient(bool continuous, const std::vector<Colour>& colours, Colour underflow = -1,
                          Colour overflow = -1);
    QColor colourAt(double value) const;
    // Where the scale bar stands: its anchor point and alignment, its length along the
    // orientation (0 left, 1 right, 2 bottom, 3 top: 2 and 3 are horizontal bars).
    void setPlace(int x, int y, int alignment, int length, int orientation);
    struct Place {
        int x = 0, y = 0, alignment = 7, length = 0, orientation = 2;
    };
    const std::optional<Place>& place() const { return m_place; }

private:
    std::optional<Place> m_place;
    int m_levels = 0;
    bool m_continuous = true;
    std::vector<Colour> m_colours{0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000};
    Colour m_underflow = -1, m_overflow = -1;
};

struct DataSet {
    std::vector<double> values;
    Colour colour = -1;
    QString name;
    // The symbol: a picture file, else a built-in shape (1 square, 2 diamond ... 0 none).
    QString symbolFile;
    int symbol = 0, symbolSize = 5;
    Colour symbolFill = -1, symbolEdge = -1;
    int symbolLineWidth = 1;
    void setDataSymbol(const QString& imageFile) { symbolFile = imageFile; }
    void setDataSymbol(int shape, int size = 5, Colour fill = -1, Colour edge = -1, int lineWidth = 1);
};

class Layer {
public:
    enum class Kind { Line, Spline, Scatter, Bar, Contour };
    explicit Layer(Kind kind) : m_kind(kind) {}
    Kind kind() const { return m_kind; }

    void setLineWidth(int width) { m_lineWidth = width; }
    void setXData(const std::vector<double>& x) { m_x = x; }
    DataSet& addDataSet(const std::vector<double>& values, Colour colour = -1, const QString& name = {});
    DataSet* getDataSet(int index);
    void addExtraField(const QStringList& texts) { m_extraFields.push_back(texts); }
    void setDataLabelFormat(const QString& format) { m_dataLabelFormat = format; }
    void setAggregateLabelFormat(const QString& format) { m_aggregateLabelFormat = format; }
    TextBox& setDataLabelStyle(const QString& font = {}, double size = 8, Colour colour = kTextColor, double angle = 0);
    TextBox& setAggregateLabelStyle(const QString& font = {}, double size = 8, Colour colour = kTextColor,
                                    double angle = 0);
    ColorAxis& setColorAxis(int x, int y, int alignment, int length, int orientation);
    // The layer's colour axis, made unplaced (its bar not drawn) when there is none.
    ColorAxis& ensureColorAxis();
    bool hasLabels() const { return !m_dataLabelFormat.isEmpty() || !m_aggregateLabelFormat.isEmpty(); }
    ColorAxis* colorAxis() const { return m_colorAxis.get(); }

    const std::vector<double>& xData() const { return m_x; }
    const std::deque<DataSet>& dataSets() const { return m_dataSets; }
    std::vector<Colour>& barColours() { return m_barColours; }
    const std::vector<Colour>& barColours() const { return m_barColours; }
    int lineWidth() const { return m_lineWidth; }
    // The label of point i: the aggregate format with {field0}... and {value} filled in.
    QString aggregateLabel(int index, double value) const;
    QString dataLabel(int index, double value) const;
    const TextBox& dataLabelStyle() const { return m_dataLabelStyle; }
    const TextBox& aggregateLabelStyle() const { return m_aggregateLabelStyle; }
    // Contour: z values at the x data and data set 0 (the y values).
    std::vector<double>& zData() { return m_z; }
    const std::vector<double>& zData() const { return m_z; }

private:
    QString fillLabel(const QString& format, int index, double value) const;
    Kind m_kind;
    int m_lineWidth = 1;
    std::vector<double> m_x, m_z;
    std::deque<DataSet> m_dataSets;
    std::vector<Colour> m_barColours;
    std::vector<QStringList> m_extraFields;
    QString m_dataLabelFormat, m_aggregateLabelFormat;
    TextBox m_dataLabelStyle, m_aggregateLabelStyle;
    std::unique_ptr<ColorAxis> m_colorAxis;
};

class PlotArea {
public:
    // A picture file drawn under the grid at a keypad alignment inside the plot area.
    void setBackground(const QString& imageFile, int alignment = 5);
    void setBackground(Colour colour, Colour alternate = -1, Colour edge = -1);
    // Minor grid lines are not drawn.
    void setGridColor(Colour horizontal, Colour vertical = kTransparent, Colour minorHorizontal = -1,
                      Colour minorVertical = -1);
    void moveGridBefore(Layer* layer) { m_gridBefore = layer; }
    int getLeftX() const { return m_x; }
    int getTopY() const { return m_y; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    Colour m_background = kTransparent, m_alternate = -1, m_edge = -1;
    Colour m_horizontalGrid = 0xC0C0C0, m_verticalGrid = kTransparent;
    QString m_imageFile;
    int m_imageAlignment = 5;
    Layer* m_gridBefore = nullptr;
    bool m_set = false;
};

struct Legend {
    int x = 0, y = 0;
    bool vertical = false;
    QString font;
    double size = 8;
};

class XYChart {
public:
    XYChart(int width, int height, Colour background = kBackgroundColor, Colour edge = kTransparent, int raised = 0);
    ~XYChart();
    XYChart(const XYChart&) = delete;
    XYChart& operator=(const XYChart&) = delete;

    void setDropShadow(Colour colour = 0xAAAAAA, int x = 5, int y = kSameAsHorizontal, int blur = 5);
    void setFontTable(int index, const QString& font);
    void setBorder(Colour colour) { m_border = colour; }
    PlotArea& setPlotArea(int x, int y, int width, int height, Colour background = kTransparent, Colour alternate = -1,
                          Colour edge = -1, Colour horizontalGrid = 0xC0C0C0, Colour verticalGrid = kTransparent);
    PlotArea& getPlotArea() { return m_plot; }
    void swapXY(bool swap = true) { m_swap = swap; }
    void setYAxisOnRight(bool onRight = true) { m_yOnRight = onRight; }
    Axis& xAxis() { return m_xAxis; }
    Axis& yAxis() { return m_yAxis; }

    Layer& addLineLayer(const std::vector<double>& values, Colour colour = -1, const QString& name = {}, int depth = 0);
    Layer& addSplineLayer(const std::vector<double>& values, Colour colour = -1, const QString& name = {});
    Layer& addScatterLayer(const std::vector<double>& x, const std::vector<double>& y, const QString& name = {},
                           int symbol = 1, int size = 5, Colour fill = -1, Colour edge = -1);
    // One colour per bar.
    Layer& addBarLayer(const std::vector<double>& values, const std::vector<Colour>& colours, int depth = 0);
    Layer& addBarLayer(int combine = 0, int depth = 0);
    Layer& addContourLayer(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z);
    TextBox& addText(int x, int y, const QString& text, const QString& font = {}, double size = 8,
                     Colour colour = kTextColor, int alignment = 7, double angle = 0, bool vertical = false);
    Table& addTable(int x, int y, int alignment, int columns, int rows);
    Legend& addLegend(int x, int y, bool vertical = true, const QString& font = {}, double size = 8);

    void layout();
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    void setSize(int width, int height);
    // The picture, 72 dots per inch: the chart's size and, beyond it, the drop shadow.
    QImage makeChartPicture();

    // What the last picture was made of: our parts' list, and the QChart when Qt Charts drew.
    const DrawnItems& drawnItems() const { return m_drawn; }
    QChart* qtChart() const { return m_qtChart.get(); }
    bool drawnByQtCharts() const;
    // A value pair to its pixel in the last picture's plot area (our drawing's mapping).
    QPointF mapToPixel(double xValue, double yValue) const;

    // Used by the renderers.
    const QString& defaultFont() const { return m_font; }
    const std::deque<std::unique_ptr<Layer>>& layers() const { return m_layers; }
    const std::deque<TextBox>& texts() const { return m_texts; }
    const std::deque<std::unique_ptr<Table>>& tables() const { return m_tables; }
    const std::optional<Legend>& legend() const { return m_legend; }
    bool swapped() const { return m_swap; }
    bool yOnRight() const { return m_yOnRight; }
    const Axis& xAxisConst() const { return m_xAxis; }
    const Axis& yAxisConst() const { return m_yAxis; }
    const PlotArea& plot() const { return m_plot; }
    // The pixel of a value along one axis (for the horizontal or the vertical direction).
    double pixelOf(const Axis& axis, double value, bool horizontal) const;

private:
    // Room in the picture beyond the chart for its drop shadow.
    QMargins shadowMargins() const;
    void drawFrame(QPainter& g);
    void drawTexts(QPainter& g, bool behind);
    void drawOwn(QPainter& g);
    void drawPlotBackground(QPainter& g, const QRect& plotRect);
    void drawContours(QPainter& g, const QRect& plotRect);
    void drawGrid(QPainter& g, const QRect& plotRect);
    void drawLayers(QPainter& g, const QRect& plotRect);
    void drawBars(QPainter& g, const QRect& plotRect, const Layer& layer, const DataSet& set, const QColor& colour);
    void drawAxis(QPainter& g, const QRect& plotRect, const Axis& axis, bool horizontal, bool farSide);
    void drawWithQtCharts(QPainter& g);
    void drawColourScale(QPainter& g, const ColorAxis& axis);
    void placeLabelTable();
    int categoryCount() const;

    int m_width, m_height;
    Colour m_background, m_edge;
    int m_raised;
    Colour m_border = -1;
    Colour m_shadow = kTransparent;
    int m_shadowX = 0, m_shadowY = 0, m_shadowBlur = 0;
    QString m_font;
    PlotArea m_plot;
    bool m_swap = false, m_yOnRight = false;
    Axis m_xAxis, m_yAxis;
    std::deque<std::unique_ptr<Layer>> m_layers;
    std::deque<TextBox> m_texts;
    std::deque<std::unique_ptr<Table>> m_tables;
    std::optional<Legend> m_legend;
    DrawnItems m_drawn;
    std::unique_ptr<QChart> m_qtChart;
};

}  // namespace zentyr::qorvel::chart
