/*
 * Draws the decoded log as a chart beside a sensor list with tick boxes, an Events box and buttons
 * for a whole-log view and a PNG save. SetData copies the records, refills the list and calls
 * Redraw and then ResetZoom. Redraw rebuilds every graph from data_ and skips the labels in
 * hidden_, and ResetZoom fits the axes to the graphs that Redraw built. Ticking a sensor, toggling
 * events or changing units leads back to Redraw, while a change of the axis range only refreshes
 * the title through ShowTitle. Record times count seconds from kLogEpoch and are shifted by it
 * onto the Unix-seconds axis, so the ticker, the title and the graph keys agree.
 */
#include "datalog/qt/LogPlotView.h"

#include "datalog/DataLogTexts.h"
#include "support/Prompter.h"
#include "support/qt/Latin1.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace tavin {

namespace {

// Distinct colours for the sensors, in turn.
const QColor kColours[] = {QColor(31, 119, 180),  QColor(214, 39, 40),   QColor(44, 160, 44),
                           QColor(148, 103, 189), QColor(255, 127, 14),  QColor(23, 190, 207),
                           QColor(140, 86, 75),   QColor(227, 119, 194), QColor(127, 127, 127),
                           QColor(188, 189, 34)};

// The records carry the transmitter's clock as it was set (from GPS or from
// a PC), not a zone the program knows; the axis shows it unshifted, as the
// memo does, and says so.
const char kTimeAxisTitle[] = "Time (transmitter clock)";
const char kValueAxisTitle[] = "Value";
const char kNoStation[] = "Station unknown";
// Legend entries at most in one row of the legend.
constexpr int kLegendColumns = 6;
// The smallest picture saved, in pixels.
constexpr int kPngWidth = 1200;
constexpr int kPngHeight = 750;

// A log time as the memo writes it.
QString LogTimeText(double logSeconds) {
    // Floors to whole seconds, builds a UTC time at that Unix second and moves it forward by
    // kLogEpoch, so a log time of 0 reads 01/01/2000 00:00:00. UTC keeps the clock unshifted, as
    // the axis ticker does.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(logSeconds)), Qt::UTC)
        .addSecs(static_cast<qint64>(LogPlotView::kLogEpoch))
        .toString("MM/dd/yyyy HH:mm:ss");
}

} // namespace

LogPlotView::LogPlotView(Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter) {
    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName("ListPlotSensors");
    // No selection: each item's tick box is its only state, and the itemChanged handler below
    // reads it.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setMaximumWidth(130);
    side->addWidget(list_, 1);
    events_ = new QCheckBox("Events", this);
    events_->setObjectName("cbPlotEvents");
    // Events start shown; Redraw reads this box on every call.
    events_->setChecked(true);
    side->addWidget(events_);
    auto* reset = new QPushButton("Whole Log", this);
    reset->setObjectName("BtnPlotWholeLog");
    // Not auto-default, so pressing Enter in the surrounding dialog does not press these buttons.
    reset->setAutoDefault(false);
    side->addWidget(reset);
    auto* exportButton = new QPushButton("Save PNG...", this);
    exportButton->setObjectName("BtnPlotExport");
    exportButton->setAutoDefault(false);
    side->addWidget(exportButton);
    layout->addLayout(side);

    plot_ = new QCustomPlot(this);
    plot_->setObjectName("PlotLog");
    plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    // The date-time ticker reads keys as Unix seconds, which is why AddGraph adds kLogEpoch to
    // each record time. UTC matches LogTimeText.
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeFormat("MM/dd/yyyy\nHH:mm");
    ticker->setDateTimeSpec(Qt::UTC);
    plot_->xAxis->setTicker(ticker);
    plot_->xAxis->setLabel(kTimeAxisTitle);
    plot_->yAxis->setLabel(kValueAxisTitle);
    // The second value axis carries the event marks. They are impulses from 0 up to value 1, so
    // this fixed 0..1 range makes each one span the full height, whatever the sensor values are.
    plot_->yAxis2->setRange(0, 1);
    // Title above the axes, legend below them: each a row of its own that
    // takes only the height it needs.
    QCPLayoutGrid* rows = plot_->plotLayout();
    // Inserting row 0 moves the axis rect to row 1, so the title goes into row 0 and the legend
    // into a new row 2.
    rows->insertRow(0);
    title_ = new QCPTextElement(plot_, QString(), QFont(font().family(), 10, QFont::Bold));
    title_->setObjectName("PlotTitle");
    rows->addElement(0, 0, title_);
    // The legend is taken out of the axis rect's inset layout, where it would lie over the data,
    // before it is placed in its own row.
    plot_->axisRect()->insetLayout()->take(plot_->legend);
    rows->addElement(2, 0, plot_->legend);
    // A near-zero stretch factor keeps the title and legend rows at their minimum height and gives
    // the rest to the axis rect.
    rows->setRowStretchFactor(0, 0.001);
    rows->setRowStretchFactor(2, 0.001);
    // Filling columns first and wrapping at kLegendColumns puts up to six entries in a row before
    // a new row starts.
    plot_->legend->setFillOrder(QCPLegend::foColumnsFirst);
    plot_->legend->setWrap(kLegendColumns);
    plot_->legend->setFont(QFont(font().family(), 8));
    plot_->legend->setBorderPen(Qt::NoPen);
    plot_->legend->setMargins(QMargins(4, 0, 4, 4));
    plot_->legend->setVisible(true);
    plot_->setNoAntialiasingOnDrag(true);
    // The title tells the span in view, so it follows zooming and panning.
    connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            [this] { ShowTitle(); });
    layout->addWidget(plot_, 1);

    // Unticking adds the label to hidden_ and ticking removes it. hidden_ is keyed by label rather
    // than by row, so SetData can restore the ticks after it refills the list.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const std::string label = Latin1(item->text());
        if (item->checkState() == Qt::Checked) {
            hidden_.erase(label);
        } else {
            hidden_.insert(label);
        }
        Redraw();
    });
    connect(events_, &QCheckBox::toggled, this, [this] { Redraw(); });
    connect(reset, &QPushButton::clicked, this, [this] { ResetZoom(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { ExportClick(); });
    // With no data yet, this draws the no-records note and a default range.
    Redraw();
}

void LogPlotView::SetData(const LogPlotData& data) {
    data_ = data;
    // hasSpan_ records whether TimeSpan found a span; ShowTitle adds the time line only when it
    // did.
    hasSpan_ = data_.TimeSpan(span_.first, span_.second);
    {
        // Signals are blocked while the list is refilled, so the items created and ticked here
        // neither run the itemChanged handler nor change hidden_.
        const QSignalBlocker block(list_);
        list_->clear();
        std::size_t colour = 0;
        for (const LogPlotSeries& s : data_.Series()) {
            QPixmap swatch(12, 12);
            // Colours are handed out in series order and wrap after the ten in kColours, the same
            // way Redraw assigns them, so each swatch matches its line.
            swatch.fill(kColours[colour++ % std::size(kColours)]);
            auto* item = new QListWidgetItem(QIcon(swatch), Latin1(s.label), list_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // A label that was unticked before stays unticked in the new data.
            item->setCheckState(hidden_.count(s.label) ? Qt::Unchecked : Qt::Checked);
        }
    }
    // Redraw must run first, because ResetZoom fits the axes to the graphs that exist.
    Redraw();
    ResetZoom();
}

void LogPlotView::SetStation(const std::string& name) {
    station_ = name;
    ShowTitle();
    // ShowTitle only sets the text, so a replot is needed to show it.
    plot_->replot();
}

void LogPlotView::SetUnits(std::map<std::string, std::string> units) {
    // Unchanged units skip a full Redraw; ShowPlot passes the units on every call.
    if (units == units_) {
        return;
    }
    units_ = std::move(units);
    Redraw();
}

// Example: label BATT with unit V gives BATT (V); a missing or empty unit gives the bare label.
QString LogPlotView::SeriesName(const std::string& label) const {
    const auto unit = units_.find(label);
    return unit == units_.end() || unit->second.empty() ? Latin1(label)
                                                        : Latin1(label + " (" + unit->second + ")");
}

void LogPlotView::ShowTitle() {
    QString text = station_.empty() ? QString(kNoStation) : Latin1(station_);
    double first = span_.first, last = span_.second;
    if (hasSpan_) {
        // The records in view: the whole log, or the part zoomed into.
        const QCPRange view = plot_->xAxis->range();
        // The axis is in Unix seconds, so kLogEpoch is taken off before the view is clamped to the
        // record span. Example: records 1000..5000 and a shifted view of 3000..9000 give
        // 3000..5000. A view wholly outside the span makes from exceed to, and the whole span is
        // shown.
        const double from = std::max(first, view.lower - kLogEpoch);
        const double to = std::min(last, view.upper - kLogEpoch);
        if (from <= to) {
            first = from;
            last = to;
        }
        // LogTimeText floors the start and ceil rounds the end up, so 1000.4 to 4999.6 reads as
        // second 1000 to second 5000 and covers the records.
        text += "\n" + LogTimeText(first) + " to " + LogTimeText(std::ceil(last));
    }
    // This runs on every step of a drag or zoom, so the text is replaced only when it differs.
    if (title_->text() != text) {
        title_->setText(text);
    }
}

QCPGraph* LogPlotView::AddGraph(const QString& key, const QString& legendName,
                                const std::vector<LogPlotPoint>& points, const QColor& color,
                                int shape, bool events) {
    // Event graphs go on yAxis2 with its fixed 0..1 range; all other graphs share yAxis.
    QCPGraph* g = plot_->addGraph(plot_->xAxis, events ? plot_->yAxis2 : plot_->yAxis);
    g->setName(legendName);
    // Graph() searches by this key property. The key can differ from the legend name, which
    // carries the unit.
    g->setProperty("key", key);
    QVector<double> keys(static_cast<qsizetype>(points.size()));
    QVector<double> values(static_cast<qsizetype>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Record times count from kLogEpoch; adding it gives the Unix seconds that the date-time
        // ticker expects.
        keys[static_cast<qsizetype>(i)] = points[i].time + kLogEpoch;
        // Events take value 1.0 so that each impulse reaches the top of yAxis2.
        values[static_cast<qsizetype>(i)] = events ? 1.0 : points[i].value;
    }
    g->setData(keys, values);
    QPen pen(color);
    if (events) {
        g->setLineStyle(QCPGraph::lsImpulse);
        pen.setStyle(Qt::DotLine);
    } else if (shape != QCPScatterStyle::ssNone) {
        g->setLineStyle(QCPGraph::lsNone);
        g->setScatterStyle(QCPScatterStyle(static_cast<QCPScatterStyle::ScatterShape>(shape), 7));
    }
    g->setPen(pen);
    return g;
}

void LogPlotView::Redraw() {
    // Every graph and item is rebuilt from data_, and this also removes the no-records note from
    // an earlier call.
    plot_->clearGraphs();
    plot_->clearItems();
    if (data_.Empty()) {
        auto* note = new QCPItemText(plot_);
        note->setObjectName("PlotNoRecords");
        note->position->setType(QCPItemPosition::ptAxisRectRatio);
        note->position->setCoords(0.5, 0.5);
        note->setText(Latin1(logtext::kPlotNoRecords));
        // The day that is ending, rather than 1970.
        const double now = double(QDateTime::currentSecsSinceEpoch());
        // The range is 86400 seconds ending now. QDateTime already gives Unix seconds, so no
        // kLogEpoch shift is needed.
        plot_->xAxis->setRange(now - 86400, now);
        plot_->yAxis->setRange(0, 1);
    }
    std::size_t colour = 0;
    std::set<std::string> unitsShown;
    // One flag per kMarks entry, set when any shown series has marks of that kind.
    bool marks[3] = {false, false, false};
    static const struct {
        const char* suffix;
        QCPScatterStyle::ScatterShape shape;
    } kMarks[] = {{" MIN", QCPScatterStyle::ssTriangleInverted},
                  {" MAX", QCPScatterStyle::ssTriangle},
                  {" AVG", QCPScatterStyle::ssDiamond}};
    for (const LogPlotSeries& s : data_.Series()) {
        // The colour index advances before the hidden check, so a sensor keeps its colour,
        // matching its list swatch, when other sensors are unticked.
        const QColor c = kColours[colour++ % std::size(kColours)];
        if (hidden_.count(s.label)) {
            continue;
        }
        const auto unit = units_.find(s.label);
        // A series with no known unit adds an empty string, so mixing it with a series that has a
        // unit leaves two entries, and the axis gets no unit.
        unitsShown.insert(unit == units_.end() ? std::string() : unit->second);
        const QString name = Latin1(s.label);
        AddGraph(name, SeriesName(s.label), s.samples, c, QCPScatterStyle::ssNone, false);
        // The summaries are marks on their sensor's line, in its colour; the
        // legend names each kind of mark once.
        const std::vector<LogPlotPoint>* points[] = {&s.minimum, &s.maximum, &s.average};
        for (std::size_t m = 0; m < std::size(kMarks); ++m) {
            if (!points[m]->empty()) {
                // Mark graphs are keyed as the label plus the suffix, for example LVL MIN, and are
                // kept out of the legend.
                AddGraph(name + kMarks[m].suffix, QString(), *points[m], c, kMarks[m].shape, false)
                    ->removeFromLegend();
                marks[m] = true;
            }
        }
    }
    for (std::size_t m = 0; m < std::size(kMarks); ++m) {
        if (marks[m]) {
            // A black graph with no data for each mark kind in use gives the legend one entry,
            // such as MIN. ResetZoom skips it because it is empty.
            AddGraph(QString(), QString(kMarks[m].suffix).trimmed(), {}, Qt::black, kMarks[m].shape,
                     false);
        }
    }
    // Example: with only BATT (V) shown the axis reads Value (V); BATT together with a unitless
    // LVL gives plain Value.
    plot_->yAxis->setLabel(unitsShown.size() == 1 && !unitsShown.begin()->empty()
                               ? QString(kValueAxisTitle) + " (" + Latin1(*unitsShown.begin()) + ")"
                               : QString(kValueAxisTitle));
    if (events_->isChecked()) {
        // One kind of event, one colour of vertical mark.
        std::map<std::string, std::vector<LogPlotPoint>> byName;
        for (const LogPlotEvent& e : data_.Events()) {
            byName[e.name].push_back({e.time, 1.0});
        }
        static const std::map<std::string, QColor> kEventColours = {{"STX", QColor(160, 160, 160)},
                                                                    {"ETX", QColor(110, 110, 110)},
                                                                    {"SYNC", QColor(0, 150, 136)},
                                                                    {"TCXO", QColor(255, 152, 0)},
                                                                    {"OCXO", QColor(121, 85, 72)}};
        for (const auto& [name, points] : byName) {
            const auto it = kEventColours.find(name);
            // Event names not in kEventColours are drawn grey.
            AddGraph(Latin1(name), Latin1(name), points,
                     it == kEventColours.end() ? Qt::gray : it->second, QCPScatterStyle::ssNone,
                     true);
        }
    }
    // The legend is hidden when it has no entries, for instance when every sensor is unticked and
    // events are off.
    plot_->legend->setVisible(plot_->legend->itemCount() > 0);
    ShowTitle();
    plot_->replot();
}

void LogPlotView::ResetZoom() {
    // any tracks whether a key range was found, and anyValue whether a yAxis value range was. The
    // first range found replaces the default instead of being merged with it.
    bool any = false, anyValue = false;
    QCPRange keys, values;
    for (int i = 0; i < plot_->graphCount(); ++i) {
        QCPGraph* g = plot_->graph(i);
        // Empty graphs, such as the legend-only mark graphs, are skipped.
        if (g->data()->isEmpty()) {
            continue;
        }
        bool found = false;
        const QCPRange k = g->getKeyRange(found);
        if (!found) {
            continue;
        }
        keys = any ? QCPRange(std::min(keys.lower, k.lower), std::max(keys.upper, k.upper)) : k;
        // Only yAxis graphs set the value range; event graphs on yAxis2 widen the time range but
        // not the values.
        if (g->valueAxis() == plot_->yAxis) {
            bool valueFound = false;
            const QCPRange v = g->getValueRange(valueFound);
            if (valueFound) {
                values = anyValue ? QCPRange(std::min(values.lower, v.lower),
                                             std::max(values.upper, v.upper))
                                  : v;
                anyValue = true;
            }
        }
        any = true;
    }
    // When no graph holds data, the axes keep their current ranges.
    if (any) {
        // Margins keep the edge points off the frame. Keys 0..10000 s get 200 s on each side,
        // while a short 1000 s span gets the 60 s floor.
        const double keyMargin = std::max(keys.size() * 0.02, 60.0);
        // Values 0..4 give 0.2, which is raised to 0.5, so the axis reads -0.5..4.5. The floor
        // also gives a flat series some height.
        const double valueMargin = std::max(values.size() * 0.05, 0.5);
        plot_->xAxis->setRange(keys.lower - keyMargin, keys.upper + keyMargin);
        plot_->yAxis->setRange(values.lower - valueMargin, values.upper + valueMargin);
    }
    plot_->replot();
}

// A linear search over the key property set by AddGraph; the first match wins.
QCPGraph* LogPlotView::Graph(const QString& name) const {
    for (int i = 0; i < plot_->graphCount(); ++i) {
        if (plot_->graph(i)->property("key").toString() == name) {
            return plot_->graph(i);
        }
    }
    return nullptr;
}

// Example: an 800 by 500 plot saves at 1200 by 750, and a larger window saves at its own size. The
// path is converted from local 8-bit text.
bool LogPlotView::ExportPng(const std::string& path) {
    // The picture is read away from the window, often on paper: never
    // smaller than a page's width, however small the window is.
    return plot_->savePng(QString::fromLocal8Bit(path.c_str()), std::max(plot_->width(), kPngWidth),
                          std::max(plot_->height(), kPngHeight));
}

void LogPlotView::ExportClick() {
    // An empty optional means the user cancelled, and nothing is written.
    const auto path = prompter_.SaveFileName(std::string(logtext::kExportPlotTitle),
                                             std::string(logtext::kPngFilter), std::string(),
                                             std::string(logtext::kPlotFileName));
    if (path && !ExportPng(*path)) {
        // The error text and the path are joined by a carriage return.
        prompter_.ShowErrorBox(std::string(logtext::kFileWriteError) + "\r" + *path);
    }
}

} // namespace tavin
