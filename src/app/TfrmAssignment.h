#pragma once
// The "Assignment" window: a view of AssignmentBrowser. The check's rows in a
// table below the overall verdict; "Import Platform Table..." finds the
// station in the operator's table, "Edit..." enters or corrects the record by
// hand, "Read Unit" checks again against what the unit holds and reads its
// clock.

#include "app/AssignmentBrowser.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <utility>

class QLabel;
class QLineEdit;
class QComboBox;
class QSpinBox;
class QTableView;
class QTimeEdit;

namespace tavin {

class Prompter;

// The check's rows; read-only. A failing row is bold and its verdict cell
// coloured, so that it stands out in a long table.
class AssignmentRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kSetting, kUnit, kAssignment, kVerdict, kWhy, kColumns };

    explicit AssignmentRowsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void SetReport(AssignmentReport report);
    const AssignmentReport& Report() const { return report_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    AssignmentReport report_;
};

// What the window needs of the main window.
struct AssignmentWindowHooks {
    // The configuration to check and where it came from.
    std::function<std::pair<XmtrConfig, std::string>()> unit;
    // Starts reading the unit's clock (its answers come back through
    // ClockTimeAnswered and ClockDateAnswered); false when the unit is not
    // on the line.
    std::function<bool()> readClock;
};

class TfrmAssignment : public QDialog {
    Q_OBJECT
public:
    // The index chosen among the labels, or -1 for none.
    using Chooser = std::function<int(const QStringList& labels)>;

    TfrmAssignment(const std::string& historyRoot, Prompter& prompts, AssignmentWindowHooks hooks,
                   AssignmentBrowser::Clock now = {}, QWidget* parent = nullptr);

    AssignmentBrowser& Browser() { return browser_; }
    const AssignmentRowsModel& Rows() const { return *model_; }
    void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }

    // The buttons' work, for the buttons and for tests.
    void ImportFile(const std::string& path);
    void ReadUnit();
    // The unit's clock answers while a read is waiting for them; "" is "Not Set".
    void ClockTimeAnswered(const std::string& time);
    void ClockDateAnswered(const std::string& date);
    bool WaitingForClock() const { return waitingClock_; }

private:
    void Import();
    void Edit();
    void TakeUnit();
    void Refresh();
    int ChooseLine(const QStringList& labels);

    AssignmentBrowser browser_;
    Prompter& prompts_;
    AssignmentWindowHooks hooks_;
    Chooser chooser_;
    AssignmentRowsModel* model_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* station_ = nullptr;
    QTableView* grid_ = nullptr;
    // The clock read in progress: the time's answer, and the computer's UTC
    // when it arrived.
    bool waitingClock_ = false;
    bool retried_ = false;
    std::optional<UnitClockReading> pending_;
};

// The record entered or corrected by hand: every field, with its limits.
class TfrmAssignmentEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAssignmentEdit(const PlatformAssignment& start, QWidget* parent = nullptr);

    // The record as the fields hold it (fields the dialog does not show, as
    // they started).
    PlatformAssignment Result() const;
    void accept() override;

private:
    void TypeChanged();

    PlatformAssignment start_;
    QLineEdit* agency_ = nullptr;
    QLineEdit* id_ = nullptr;
    QComboBox* type_ = nullptr;
    QSpinBox* timedChannel_ = nullptr;
    QComboBox* bitRate_ = nullptr;
    QComboBox* numbering_ = nullptr;
    QTimeEdit* firstTx_ = nullptr;
    QLineEdit* interval_ = nullptr;
    QSpinBox* window_ = nullptr;
    QSpinBox* randomChannel_ = nullptr;
    QLineEdit* format_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace tavin
