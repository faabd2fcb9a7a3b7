#pragma once
// The log as a picture: the decoded samples of the chosen sensors against
// time, one line per sensor label, their minimum, maximum and average
// summaries as marks, and the events as vertical marks. The mouse wheel
// zooms, dragging pans; the picture can be saved as PNG. A saved picture is
// mailed on its own, so it carries what the window around it would tell:
// the station and the time span in a title, the series and marks named in a
// legend below the axes (where it hides no data), and titled axes.

#include "datalog/LogPlotData.h"

#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <utility>

class QCheckBox;
class QCustomPlot;
class QCPGraph;
class QCPTextElement;
class QListWidget;

namespace tavin {

class Prompter;

class LogPlotView : public QWidget {
    Q_OBJECT
public:
    // Seconds from 01/01/1970 to the log's base date 01/01/2000 (UTC).
    static constexpr double kLogEpoch = 946684800.0;

    explicit LogPlotView(Prompter& prompter, QWidget* parent = nullptr);

    // Shows these records; the sensors the user left out stay out.
    void SetData(const LogPlotData& data);
    // The station the log is of (its platform id), named in the title.
    void SetStation(const std::string& name);
    // Units of sensor labels where they are known ("BATT" -> "V"), named in
    // the legend and, when every series shown shares one, on the value axis.
    void SetUnits(std::map<std::string, std::string> units);
    // The whole log in view again.
    void ResetZoom();
    // Saves the picture; false when it cannot be written.
    bool ExportPng(const std::string& path);
    void ExportClick();

    QCustomPlot* Canvas() const { return plot_; }
    QCPTextElement* Title() const { return title_; }
    // The graph drawn for this sensor label, mark or event ("LVL",
    // "LVL MIN", "STX"), or null.
    QCPGraph* Graph(const QString& name) const;

private:
    void Redraw();
    void ShowTitle();
    QString SeriesName(const std::string& label) const;
    QCPGraph* AddGraph(const QString& key, const QString& legendName,
                       const std::vector<LogPlotPoint>& points, const QColor& color, int shape,
                       bool events);

    Prompter& prompter_;
    LogPlotData data_;
    std::set<std::string> hidden_; // labels the user unticked
    std::string station_;
    // The first and last record time, kept for the title, which follows
    // every step of a drag.
    bool hasSpan_ = false;
    std::pair<double, double> span_;
    std::map<std::string, std::string> units_;
    QListWidget* list_ = nullptr;
    QCheckBox* events_ = nullptr;
    QCustomPlot* plot_ = nullptr;
    QCPTextElement* title_ = nullptr;
};

} // namespace tavin
