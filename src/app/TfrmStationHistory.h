#pragma once
// The "Station History" window: a view of HistoryBrowser. Choosing a station
// lists its versions; choosing one version shows what changed since the one
// before it, choosing two shows what differs between them; "Load Into
// Editor" opens the chosen version as a configuration file is opened.

#include "app/HistoryBrowser.h"
#include "protocol/ParseContext.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tavin {

class TfrmStationHistory : public QDialog {
    Q_OBJECT
public:
    // Opens a version's file in the editor; false when it could not (the
    // opener has told the user why).
    using Opener = std::function<bool(const std::string& path)>;

    TfrmStationHistory(const std::string& root, const ParseContext& ctx, Opener opener,
                       QWidget* parent = nullptr);

    const HistoryBrowser& Browser() const { return browser_; }

private:
    void ShowStations();
    void ShowVersions();
    void ShowDifferences();
    void LoadChosen();
    std::vector<int> ChosenRows() const;

    HistoryBrowser browser_;
    ParseContext ctx_;
    Opener opener_;
    QListWidget* stations_ = nullptr;
    QLabel* details_ = nullptr;
    QListWidget* versions_ = nullptr;
    QPlainTextEdit* diff_ = nullptr;
    QPushButton* load_ = nullptr;
};

} // namespace tavin
