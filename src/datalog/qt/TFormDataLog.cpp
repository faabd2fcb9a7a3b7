/*
 * Runs the data-log dialog around a DataLogController: it hands the controller timer ticks, reply
 * lines and button actions, shows its filters, and keeps the records for the plot. The constructor
 * creates the host before the controller that is built on it, and the receive timer starts only on
 * the first show. ShowFilters fills the filter controls from logic_->Filters() under signal
 * blockers and the showingFilters_ flag. User edits go back through StoreDateTime and
 * ListItemChanged. Retrieved records collect in plotData_ through PlotRecord and are drawn once by
 * RecordsFinished; Open replaces the memo and plot data from a file, and Save writes the memo
 * through QSaveFile.
 */
#include "datalog/qt/TFormDataLog.h"

#include "datalog/DataLogTexts.h"
#include "datalog/SavedHexLog.h"
#include "datalog/qt/LogMemo.h"
#include "datalog/qt/LogPlotView.h"
#include "datalog/qt/TFormDataLogHost.h"
#include "support/FixedFormats.h"
#include "support/Prompter.h"
#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavin {

namespace {

// "folder/*.txt" as the file dialogs take it: the folder and the name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    // Both slash kinds split the path. Example: C:\logs\*.txt gives C:\logs and *.txt, and a bare
    // log.txt gives an empty folder and log.txt.
    const auto at = path.find_last_of("/\\");
    if (at == std::string::npos) {
        return {std::string(), path};
    }
    std::string folder = path.substr(0, at);
    return {folder, path.substr(at + 1)};
}

} // namespace

TFormDataLog::TFormDataLog(TransmitterLink& link, LinkHost& port, Prompter& prompter,
                           LogBoxFactory boxes, DataLogSettings settings, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setObjectName("TFormDataLog");
    setWindowTitle(Latin1(logtext::kCaption));
    setModal(true);
    // host_ must exist first because the controller is built on it; the member order also destroys
    // logic_ before host_.
    host_ = std::make_unique<TFormDataLogHost>(*this, link, port, prompter, std::move(boxes));
    logic_ = std::make_unique<DataLogController>(*host_, std::move(settings));
    timerReceive_.setObjectName("TimerReceive");
    // A precise timer keeps the kIdleInterval ticks to millisecond accuracy.
    timerReceive_.setTimerType(Qt::PreciseTimer);
    timerReceive_.setInterval(DataLogController::kIdleInterval);
    connect(&timerReceive_, &QTimer::timeout, this, [this] { logic_->OnTimer(); });
    // The controls are built and connected before the controller is opened with today's date.
    BuildControls();
    ConnectControls();
    const QDate today = QDate::currentDate();
    logic_->Open(today.year(), today.month(), today.day());
}

TFormDataLog::~TFormDataLog() {
    // Stopped first, so no timeout calls into logic_ while the window is torn down.
    timerReceive_.stop();
}

void TFormDataLog::SetStation(const XmtrConfig& config) {
    internalUnits_.clear();
    for (std::size_t i = 0; i < config.Internal.size(); ++i) {
        // Only internal sensors of type BV get a unit, V, keyed by their position in
        // config.Internal.
        if (config.Internal[i].Type == "BV") {
            internalUnits_.emplace(static_cast<int>(i), std::string(1, 'V'));
        }
    }
    plot_->SetStation(config.General.PlatformIdString);
    // ShowPlot redraws at once, so the new station and units appear.
    ShowPlot();
}

void TFormDataLog::PacketHandler(const std::string& line) {
    logic_->PacketHandler(line);
}

void TFormDataLog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show starts the controller and the receive timer; later shows of the same
    // window do not restart them.
    if (!shownOnce_) {
        shownOnce_ = true;
        logic_->Show();
        timerReceive_.start();
    }
}

// --- Filters -------------------------------------------------------------------

void TFormDataLog::ShowFilters() {
    // Set while the controls are filled, so StoreDateTime and ListItemChanged ignore the changes
    // made here instead of writing them back.
    showingFilters_ = true;
    const DataLogFilters& f = logic_->Filters();
    auto showDate = [](QCheckBox* box, QDateEdit* date, QLineEdit* time, bool on,
                       const FilterDateTime& value) {
        // Blocked so that setting the box, date and time fires no change signals.
        const QSignalBlocker b1(box), b2(date), b3(time);
        box->setChecked(on);
        date->setDate(QDate(value.year, value.month, value.day));
        time->setText(Latin1(value.time));
    };
    showDate(cbBeforeDate_, datePickBefore_, ovcPicTimeBefore_, f.before, f.beforeValue);
    showDate(cbAfterDate_, datePickAfter_, ovcPicTimeAfter_, f.after, f.afterValue);
    {
        const QSignalBlocker b1(cbLogEntryType_), b2(cbFilterType_), b3(cbSensors_),
            b4(cbAllSDI12_), b5(cbAllInternalSensors_), b6(cbLogToFile_);
        cbLogEntryType_->setChecked(f.logEntry);
        cbFilterType_->setCurrentText(Latin1(f.type));
        cbSensors_->setChecked(f.sensors);
        cbAllSDI12_->setChecked(f.allSdi12);
        cbAllInternalSensors_->setChecked(f.allInternal);
        cbLogToFile_->setChecked(f.logToFile);
    }
    ShowList(rzCheckListSDI12_, f.sdi12);
    ShowList(rzCheckListInternSens_, f.internal);
    // The tick boxes changed while signals were blocked, so the enabled states are recomputed
    // here.
    EnableFilterControls();
    showingFilters_ = false;
}

void TFormDataLog::ShowList(QListWidget* list, const SensorList& entries) {
    const QSignalBlocker block(list);
    // Items are reused. Extra items are removed from the end, missing ones are created, and the
    // text is reset only when it differs. Example: five items and three entries delete the last
    // two items.
    while (list->count() > static_cast<int>(entries.size())) {
        delete list->takeItem(list->count() - 1);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QListWidgetItem* item = list->item(static_cast<int>(i));
        if (item == nullptr) {
            item = new QListWidgetItem(list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
        const QString text = Latin1(entries[i].text);
        if (item->text() != text) {
            item->setText(text);
        }
        item->setCheckState(entries[i].checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TFormDataLog::EnableFilterControls() {
    const bool before = cbBeforeDate_->isChecked();
    const bool after = cbAfterDate_->isChecked();
    const bool sensors = cbSensors_->isChecked();
    // Each control follows its owning tick box: the Before group follows cbBeforeDate_, the After
    // group follows cbAfterDate_, the filter type follows the log-entry box, and both sensor lists
    // and their Select All boxes follow cbSensors_.
    const std::pair<QWidget*, bool> controls[] = {{datePickBefore_, before},
                                                  {ovcPicTimeBefore_, before},
                                                  {btnDateBeforeSelect_, before},
                                                  {datePickAfter_, after},
                                                  {ovcPicTimeAfter_, after},
                                                  {btnDateAfterSelect_, after},
                                                  {cbFilterType_, cbLogEntryType_->isChecked()},
                                                  {rzCheckListSDI12_, sensors},
                                                  {rzCheckListInternSens_, sensors},
                                                  {cbAllSDI12_, sensors},
                                                  {cbAllInternalSensors_, sensors}};
    for (const auto& [control, enabled] : controls) {
        control->setEnabled(enabled);
    }
}

void TFormDataLog::StoreDateTime(bool before) {
    if (showingFilters_) {
        return;
    }
    // Writes straight into the controller's filters through the reference it returns.
    FilterDateTime& value = before ? logic_->Filters().beforeValue : logic_->Filters().afterValue;
    const QDate date = (before ? datePickBefore_ : datePickAfter_)->date();
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    QLineEdit* time = before ? ovcPicTimeBefore_ : ovcPicTimeAfter_;
    int hour = 0, minute = 0, second = 0;
    // A time that parses is stored as FormatLongTime formats it; a time that does not parse leaves
    // the stored time unchanged.
    if (ParseLongTime(Latin1(time->text()), hour, minute, second)) {
        value.time = FormatLongTime(hour, minute, second);
    }
    // A time that is no time of day goes back to the last good one.
    const QSignalBlocker block(time);
    // The field always ends up showing the stored time, so even a good entry is rewritten in the
    // stored format, and the blocker keeps the rewrite from firing a change signal.
    time->setText(Latin1(value.time));
}

void TFormDataLog::ListItemChanged(bool internal, int row, bool checked) {
    if (showingFilters_) {
        return;
    }
    // The row is passed on as the controller's index into the internal or SDI-12 list.
    if (internal) {
        logic_->TickInternal(row, checked);
    } else {
        logic_->TickSdi12(row, checked);
    }
    // "Select All" follows the entries without running its own action.
    QCheckBox* all = internal ? cbAllInternalSensors_ : cbAllSDI12_;
    const QSignalBlocker block(all);
    // Read after the tick, so the box shows the controller's flag as the tick left it.
    all->setChecked(internal ? logic_->Filters().allInternal : logic_->Filters().allSdi12);
}

void TFormDataLog::BtnDateSelectClick(bool before) {
    // A calendar dialog on the stack, starting at the field's date. Its activated signal
    // (double-click or Enter) accepts the dialog just as OK does.
    QDialog dialog(this);
    dialog.setObjectName("dlgOvcCalander");
    dialog.setWindowTitle("Select Date");
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName("Calendar");
    calendar->setSelectedDate((before ? datePickBefore_ : datePickAfter_)->date());
    QDialogButtonBox* buttons = OkCancelButtons(&dialog);
    connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    if (dialog.exec() == QDialog::Accepted) {
        (before ? datePickBefore_ : datePickAfter_)->setDate(calendar->selectedDate());
        // The picked date goes into the filters at once, together with the time field as it
        // stands.
        StoreDateTime(before);
    }
}

// --- Actions -------------------------------------------------------------------

void TFormDataLog::BtnDumpLogClick() {
    // Both fields are stored before retrieving, so a time that was typed but not yet taken is part
    // of the filter.
    StoreDateTime(true);
    StoreDateTime(false);
    logic_->RetrieveLog();
}

void TFormDataLog::BtnClearFilterClick() {
    logic_->ClearFilter();
}

void TFormDataLog::BtnClearLogClick() {
    logic_->ClearLog();
}

void TFormDataLog::BtnClearClick() {
    // Clears only this window's memo and plot; nothing is sent to the controller.
    memoDataLog_->ClearLines();
    plotData_.Clear();
    ShowPlot();
}

std::optional<std::string> TFormDataLog::AskSaveFile(const std::string& initialPath) {
    // The start path is split so the dialog opens in the folder with the name pattern.
    const auto [folder, name] = SplitPath(initialPath);
    return prompter_.SaveFileName(std::string(logtext::kSaveLogTitle),
                                  std::string(logtext::kFileFilter), folder, name);
}

void TFormDataLog::SaveLogClick() {
    const auto path = AskSaveFile(logic_->SaveDialogPath());
    if (!path) {
        return;
    }
    const QStringList lines = memoDataLog_->Lines();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(QString::fromLocal8Bit(path->c_str()));
    bool written = file.open(QIODevice::WriteOnly);
    // The loop stops at the first short write. Each line is written as Latin-1 followed by a bare
    // line feed.
    for (qsizetype i = 0; written && i < lines.size(); ++i) {
        const QByteArray bytes = lines[i].toLatin1();
        written = file.write(bytes) == bytes.size() && file.write("\n", 1) == 1;
    }
    // Because the condition short-circuits, commit is tried only after every write succeeded.
    if (!written || !file.commit()) {
        file.cancelWriting();
        prompter_.ShowErrorBox(std::string(logtext::kFileWriteError) + "\r" + *path);
        return;
    }
    // The path is remembered only after a successful save.
    logic_->RememberSavePath(*path);
}

std::optional<std::string> TFormDataLog::LoadLogFile(const std::string& path, QStringList& lines) {
    QFile file(QString::fromLocal8Bit(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        // The reason is returned as text; nullopt means success, and lines is filled.
        return Latin1(file.errorString());
    }
    // Many years of log are a few tens of megabytes; a file far beyond that
    // was picked by mistake and would only stall the window.
    if (file.size() > kMaxLogFileBytes) {
        return std::string(logtext::kFileTooLarge);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Latin1(file.errorString());
    }
    // Latin-1 maps each byte to one character, so no byte is lost. Splitting on line feeds and
    // chopping a trailing carriage return reads both LF and CRLF files.
    lines = QString::fromLatin1(bytes).split('\n');
    for (QString& line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    // The line end of the last line leaves no line of its own.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return std::nullopt;
}

void TFormDataLog::OpenLogClick() {
    const auto [folder, name] = SplitPath(logic_->OpenDialogPath());
    const auto path = prompter_.OpenFileName(std::string(logtext::kOpenLogTitle),
                                             std::string(logtext::kFileFilter), folder, name);
    if (!path) {
        return;
    }
    QStringList lines;
    if (const auto error = LoadLogFile(*path, lines)) {
        prompter_.ShowErrorBox(std::string(logtext::kFileReadError) + "\r" + *path + "\r" + *error);
        return;
    }
    // Remembered only once the file has been read.
    logic_->RememberOpenPath(*path);
    memoDataLog_->SetLines(lines);
    // The plot reads the file with the labels this window knows; a copy of
    // the decoder keeps the live one's stream state for the next retrieval.
    std::vector<std::string> text;
    text.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        text.push_back(Latin1(line));
    }
    TLOG_REC decoder = logic_->Decoder();
    // The plot data is cleared rather than added to, so it matches the memo that was just
    // replaced.
    plotData_.Clear();
    plotData_.AddFileLines(text, decoder);
    ShowPlot();
}

// --- Records for the plot ----------------------------------------------------------

void TFormDataLog::PlotRecord(const LogRecord& record) {
    // Records are only collected here; the plot is redrawn once, in RecordsFinished.
    plotData_.AddRecord(record, logic_->Decoder());
}

void TFormDataLog::RecordsFinished() {
    ShowPlot();
}

void TFormDataLog::ShowPlot() {
    // Units follow the labels the transmitter gave its sensors, which arrive
    // after the window opens.
    std::map<std::string, std::string> units;
    for (const auto& [sensor, unit] : internalUnits_) {
        // Sensor numbers of 64 or more get no unit.
        if (sensor < 64) {
            const std::string label =
                logic_->Decoder().SensorLabel(TLOG_REC::kInternalLabelBase + sensor);
            // The label is trimmed before it becomes the unit's key.
            units[std::string(TrimLogLine(label))] = unit;
        }
    }
    // Units are set before the data, so the redraw and refit in SetData already use them.
    plot_->SetUnits(std::move(units));
    plot_->SetData(plotData_);
}

void TFormDataLog::ShowBacklog(std::string_view backlog) {
    // The text is only pushed while the diagnostic memo is visible.
    if (memoDebug_->isVisible()) {
        memoDebug_->setPlainText(Latin1(backlog));
    }
}

} // namespace tavin
