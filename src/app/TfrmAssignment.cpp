/*
 * The dialog compares a unit's configuration with the station's platform assignment.
 * AssignmentRowsModel shows the rows of the AssignmentReport and colours them by verdict.
 * TfrmAssignment drives an AssignmentBrowser: it takes the unit's configuration from the hooks,
 * imports a platform table, accepts hand edits and reads the unit's clock. After each action,
 * Refresh redraws the verdict, the details and the grid. The clock comes in two answers, time and
 * then date, which ReadUnit asks for and ClockTimeAnswered and ClockDateAnswered receive.
 * TfrmAssignmentEdit builds a PlatformAssignment from its widgets, and its accept stays open while
 * AssignmentEntryProblem reports a problem.
 */
#include "app/TfrmAssignment.h"

#include "files/AtomicFile.h"
#include "support/CivilDate.h"
#include "support/Prompter.h"
#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <ctime>

namespace tavin {

namespace {

// Fail, Warning and Pass get light backgrounds. Info gets an invalid QColor, which callers test
// with isValid to mean no colour.
QColor VerdictColour(CheckVerdict v) {
    switch (v) {
    case CheckVerdict::Fail:
        return QColor(0xf4, 0xc7, 0xc3);
    case CheckVerdict::Warning:
        return QColor(0xfc, 0xe8, 0xb2);
    case CheckVerdict::Pass:
        return QColor(0xd9, 0xea, 0xd3);
    case CheckVerdict::Info:
        break;
    }
    return {};
}

// The table's bit rates, in the order of the list.
constexpr int kBitRates[] = {100, 300, 1200};

// Turns "hh:mm:ss" into seconds and returns -1 for anything else: not exactly three parts, a part
// that is not a number, or minutes or seconds above 59. Hours have no limit here. For example,
// "01:30:05" gives 3600+1800+5 = 5405, and "24:00:00" gives 86400.
int ParseClockText(const QString& text) {
    const QStringList parts = text.split(':');
    if (parts.size() != 3) {
        return -1;
    }
    bool okH = false, okM = false, okS = false;
    const int h = parts[0].toInt(&okH), m = parts[1].toInt(&okM), s = parts[2].toInt(&okS);
    if (!okH || !okM || !okS || m > 59 || s > 59) {
        return -1;
    }
    return h * 3600 + m * 60 + s;
}

} // namespace

// --- The rows ------------------------------------------------------------------

void AssignmentRowsModel::SetReport(AssignmentReport report) {
    // The report is swapped between beginResetModel and endResetModel, so attached views drop
    // every row and index they cached.
    beginResetModel();
    report_ = std::move(report);
    endResetModel();
}

int AssignmentRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so children of any valid index get 0.
    return parent.isValid() ? 0 : static_cast<int>(report_.Rows.size());
}

int AssignmentRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant AssignmentRowsModel::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value rather than indexing outside the report.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const AssignmentCheckRow& row = report_.Rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the cell text, so a cut-off value can still be read in full.
    case Qt::ToolTipRole:
        switch (index.column()) {
        case kSetting:
            return Latin1(row.Setting);
        case kUnit:
            return Latin1(row.Unit);
        case kAssignment:
            return Latin1(row.Assignment);
        case kVerdict:
            return Latin1(VerdictWord(row.Verdict));
        case kWhy:
            return Latin1(row.Why);
        default:
            return {};
        }
    case Qt::BackgroundRole:
        // The verdict cell always takes its verdict's colour, and a failing row is coloured across
        // every column. Info rows have no valid colour and stay plain.
        if (index.column() == kVerdict || row.Verdict == CheckVerdict::Fail) {
            const QColor colour = VerdictColour(row.Verdict);
            if (colour.isValid()) {
                return QBrush(colour);
            }
        }
        return {};
    case Qt::ForegroundRole:
        // The coloured cells keep a dark text whatever the desktop's theme.
        return VerdictColour(row.Verdict).isValid() &&
                       (index.column() == kVerdict || row.Verdict == CheckVerdict::Fail)
                   ? QVariant(QBrush(Qt::black))
                   : QVariant();
    case Qt::FontRole:
        // A failing row is bold throughout, while a warning is bold only in its verdict cell.
        if (row.Verdict == CheckVerdict::Fail ||
            (index.column() == kVerdict && row.Verdict == CheckVerdict::Warning)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant AssignmentRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Vertical headers are 1-based row numbers. The headers for the five horizontal columns
        // come from kHeaders.
        return section + 1;
    }
    static const char* const kHeaders[] = {"Setting", "The unit", "The assignment", "Verdict",
                                           "Why"};
    return section >= 0 && section < kColumns ? QVariant(kHeaders[section]) : QVariant();
}

// --- The window ------------------------------------------------------------------

TfrmAssignment::TfrmAssignment(const std::string& historyRoot, Prompter& prompts,
                               AssignmentWindowHooks hooks, AssignmentBrowser::Clock now,
                               QWidget* parent)
    : QDialog(parent), browser_(historyRoot, std::move(now)), prompts_(prompts),
      hooks_(std::move(hooks)) {
    setObjectName("FrmAssignment");
    setWindowTitle("Assignment");

    auto* column = new QVBoxLayout(this);
    verdict_ = Named(new QLabel(this), "LblAssignmentVerdict");
    verdict_->setWordWrap(true);
    verdict_->setMargin(6);
    verdict_->setAutoFillBackground(true);
    QFont big = verdict_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    verdict_->setFont(big);
    column->addWidget(verdict_);
    station_ = Named(new QLabel(this), "LblAssignmentStation");
    station_->setWordWrap(true);
    station_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(station_);

    // The model is parented to the dialog and is destroyed with it.
    model_ = new AssignmentRowsModel(this);
    grid_ = Named(new QTableView(this), "GridAssignmentChecks");
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long values (the next windows in two time zones, the reasons) wrap
    // rather than hide behind an ellipsis.
    grid_->setWordWrap(true);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // A dozen rows: each follows its text as the columns are resized.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    column->addWidget(grid_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName("BtnAssignmentClose");
    auto* import =
        Named(buttons->addButton("Import Platform Table...", QDialogButtonBox::ActionRole),
              "BtnAssignmentImport");
    import->setToolTip("Find this station in the operator's platform table and keep its line");
    auto* edit =
        Named(buttons->addButton("Edit...", QDialogButtonBox::ActionRole), "BtnAssignmentEdit");
    edit->setToolTip("Enter or correct the assignment by hand");
    auto* read =
        Named(buttons->addButton("Read Unit", QDialogButtonBox::ActionRole), "BtnAssignmentRead");
    read->setToolTip("Check again against what the unit holds, and read its clock");
    // With auto-default off, none of these three buttons becomes the default button that Enter
    // would press.
    for (QPushButton* b : {import, edit, read}) {
        b->setAutoDefault(false);
    }
    column->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(import, &QPushButton::clicked, this, [this] { Import(); });
    connect(edit, &QPushButton::clicked, this, [this] { Edit(); });
    connect(read, &QPushButton::clicked, this, [this] { ReadUnit(); });

    // The first report is loaded before the column widths are set, so the grid already has its
    // columns.
    TakeUnit();
    resize(1000, 600);
    grid_->setColumnWidth(AssignmentRowsModel::kSetting, 150);
    grid_->setColumnWidth(AssignmentRowsModel::kUnit, 240);
    grid_->setColumnWidth(AssignmentRowsModel::kAssignment, 240);
    grid_->setColumnWidth(AssignmentRowsModel::kVerdict, 70);
}

// Takes the configuration and its origin from the unit hook when there is one. Refresh runs either
// way.
void TfrmAssignment::TakeUnit() {
    if (hooks_.unit) {
        auto [cfg, origin] = hooks_.unit();
        browser_.SetUnit(cfg, std::move(origin));
    }
    Refresh();
}

void TfrmAssignment::Refresh() {
    const AssignmentReport report = browser_.Report();
    model_->SetReport(report);
    const bool known = browser_.Known();
    // With no station id, or no assignment known, the browser's own verdict text is shown.
    // Otherwise the text is built from this report.
    verdict_->setText(Latin1(browser_.StationId().empty() || !known
                                 ? browser_.VerdictText()
                                 : AssignmentBrowser::VerdictText(report, known)));
    QPalette palette = verdict_->palette();
    // The banner is coloured by the overall verdict only when the assignment is known. Otherwise
    // it falls back to the palette's Base colour, and its text is always black.
    const QColor colour = known ? VerdictColour(report.Overall) : QColor();
    palette.setColor(QPalette::Window, colour.isValid() ? colour : palette.color(QPalette::Base));
    palette.setColor(QPalette::WindowText, Qt::black);
    verdict_->setPalette(palette);

    std::string details =
        "Station " + (browser_.StationId().empty() ? std::string("(none)") : browser_.StationId()) +
        " - checked: " + browser_.Origin();
    // In the ARGOS modes, only an entered ARGOS assignment is mentioned. In other modes, the kept
    // assignment's source is shown, and its time when it has one.
    if (browser_.ArgosMode()) {
        if (browser_.Argos()) {
            details += " - ARGOS id and repetition interval as entered";
        }
    } else if (const auto& a = browser_.Assignment()) {
        details += " - assignment: " + a->Source + (a->When.empty() ? "" : ", " + a->When);
    }
    if (!browser_.LoadError().empty()) {
        details += "\nThe kept assignment could not be read: " + browser_.LoadError();
    }
    station_->setText(Latin1(details));
}

// chooser_ replaces the input dialog when it is set. The result is the label's index, or -1 on
// cancel. indexOf finds the first match, so two identical labels both map to the first line.
int TfrmAssignment::ChooseLine(const QStringList& labels) {
    if (chooser_) {
        return chooser_(labels);
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        this, "Choose the platform's line",
        "The platform id is on several lines of the table. Which one is the assignment?", labels, 0,
        false, &ok);
    return ok ? static_cast<int>(labels.indexOf(chosen)) : -1;
}

void TfrmAssignment::Import() {
    // The ARGOS modes have no table to import, so the user is pointed to Edit instead.
    if (browser_.ArgosMode()) {
        prompts_.ShowInfoBox("In the ARGOS modes there is no platform table: enter the ARGOS id "
                             "and repetition interval with Edit...");
        return;
    }
    const std::optional<std::string> path =
        prompts_.OpenFileName("Import Platform Table", "Platform tables|*.txt|All files|*", "", "");
    if (path) {
        ImportFile(*path);
    }
}

// Reads the file and gives it to the browser under its bare file name. When the platform id is on
// several lines, the user picks one. Cancelling the choice only refreshes, with nothing shown and
// nothing kept.
void TfrmAssignment::ImportFile(const std::string& path) {
    std::string text, error;
    if (!ReadWholeFile(path, text, &error)) {
        prompts_.ShowErrorBox("The platform table could not be read: " + error);
        return;
    }
    const std::string name = Latin1(QFileInfo(QString::fromLocal8Bit(path)).fileName());
    AssignmentBrowser::ImportOutcome outcome = browser_.Import(text, name);
    if (outcome == AssignmentBrowser::ImportOutcome::Choose) {
        QStringList labels;
        for (const TableMatch& m : browser_.Choices()) {
            labels << Latin1(AssignmentBrowser::ChoiceLabel(m));
        }
        const int index = ChooseLine(labels);
        if (index < 0) {
            Refresh();
            return;
        }
        // A successful Choose counts as Saved, and a refused one falls through to the same error
        // box as a failed import.
        outcome = browser_.Choose(index) ? AssignmentBrowser::ImportOutcome::Saved
                                         : AssignmentBrowser::ImportOutcome::Failed;
    }
    if (outcome == AssignmentBrowser::ImportOutcome::Failed) {
        std::string shown = browser_.ErrorText();
        // Line breaks in the browser's error become '\r', the same break the box's message uses
        // after its first line.
        for (char& c : shown) {
            c = c == '\n' ? '\r' : c;
        }
        prompts_.ShowErrorBox("The platform table " + name + " was not imported:\r" + shown);
    }
    Refresh();
}

void TfrmAssignment::Edit() {
    // Without a station id there is nothing to attach an assignment to, so the verdict text
    // explaining why is shown as the error.
    if (browser_.StationId().empty()) {
        prompts_.ShowErrorBox(browser_.VerdictText());
        return;
    }
    if (browser_.ArgosMode()) {
        const ArgosAssignment start = browser_.Argos().value_or(ArgosAssignment{});
        const auto id =
            prompts_.InputBox("ARGOS Assignment", "The platform's ARGOS id", start.PlatformId);
        if (!id) {
            return;
        }
        // A repetition interval of 0 or below is offered as an empty field rather than as a
        // number.
        const auto repetition = prompts_.InputBox(
            "ARGOS Assignment", "The repetition interval, as the unit's random interval counts it",
            start.RepetitionInterval > 0 ? std::to_string(start.RepetitionInterval) : "");
        if (!repetition) {
            return;
        }
        ArgosAssignment entered;
        entered.PlatformId = *id;
        bool ok = false;
        entered.RepetitionInterval = QString::fromStdString(*repetition).trimmed().toInt(&ok);
        // SaveArgos runs only when the interval parsed as a whole number. The message shown
        // depends on which of the two steps failed.
        if (!ok || !browser_.SaveArgos(entered)) {
            prompts_.ShowErrorBox(ok ? browser_.ErrorText()
                                     : "The repetition interval must be a whole number.");
        }
        Refresh();
        return;
    }
    const PlatformAssignment start = browser_.EditStart();
    TfrmAssignmentEdit dialog(start, this);
    // OK without a change keeps the record as it came, its source included.
    if (dialog.exec() != QDialog::Accepted || (browser_.Known() && dialog.Result() == start)) {
        return;
    }
    if (!browser_.SaveEdited(dialog.Result())) {
        prompts_.ShowErrorBox("The assignment was not kept: " + browser_.ErrorText());
    }
    Refresh();
}

// Takes the unit again and drops any half-finished clock reading and its retry. waitingClock_ is
// true only when a readClock hook exists and reports that it asked.
void TfrmAssignment::ReadUnit() {
    TakeUnit();
    pending_.reset();
    retried_ = false;
    waitingClock_ = hooks_.readClock && hooks_.readClock();
}

// Answers that arrive while no read is waiting are ignored. An empty time marks the clock as not
// set.
void TfrmAssignment::ClockTimeAnswered(const std::string& time) {
    if (!waitingClock_) {
        return;
    }
    // The moment the time arrives is the moment the reading stands for.
    UnitClockReading reading;
    reading.ComputerUtc = static_cast<std::int64_t>(std::time(nullptr));
    reading.Time = time;
    reading.NotSet = time.empty();
    reading.Sync = DetectComputerClockSync();
    pending_ = reading;
}

void TfrmAssignment::ClockDateAnswered(const std::string& date) {
    // A date with no time before it is dropped, so a reading is never made of the date alone.
    if (!waitingClock_ || !pending_) {
        return;
    }
    UnitClockReading reading = *pending_;
    pending_.reset();
    // The time is asked before the date: a midnight between the two answers
    // would put the time on the wrong day, so such a reading is taken again.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // Day numbers come from UTC seconds divided by 86400. For example, a time taken at 86399 and a
    // date taken at 86401 fall on days 0 and 1, so the clock is asked once more. A second crossing
    // is accepted, and a readClock that does not ask again ends the wait with the reading
    // discarded.
    if (now / 86400 != reading.ComputerUtc / 86400 && !retried_ && hooks_.readClock) {
        retried_ = true;
        waitingClock_ = hooks_.readClock();
        return;
    }
    waitingClock_ = false;
    reading.Date = date;
    // The reading counts as not set when either answer came back empty.
    reading.NotSet = reading.NotSet || date.empty();
    browser_.SetClock(reading);
    Refresh();
}

// --- The edit dialog -----------------------------------------------------------------

TfrmAssignmentEdit::TfrmAssignmentEdit(const PlatformAssignment& start, QWidget* parent)
    : QDialog(parent), start_(start) {
    setObjectName("FrmAssignmentEdit");
    setWindowTitle("Edit Assignment");
    auto* form = new QFormLayout;

    agency_ = Named(new QLineEdit(Latin1(start.Agency), this), "EdtAssignmentAgency");
    // The form's limits are enforced as the user types: an agency of at most 6 characters and an
    // id of at most 8 hex digits, which Result turns to upper case.
    agency_->setMaxLength(6);
    form->addRow("Agency", agency_);

    id_ = Named(new QLineEdit(Latin1(start.PlatformId), this), "EdtAssignmentId");
    id_->setMaxLength(8);
    id_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,8}"), id_));
    id_->setToolTip("NESDIS id: 8 hexadecimal digits");
    form->addRow("NESDIS id", id_);

    type_ = Named(new QComboBox(this), "CmbAssignmentType");
    type_->addItems({"Self-timed", "Self-timed with random", "Random only"});
    // The combo-box rows must stay in the order of the PlatformType and ChannelNumbering values,
    // because indexes and enums are cast directly into each other.
    type_->setCurrentIndex(static_cast<int>(start.Type));
    form->addRow("Platform type", type_);

    timedChannel_ = Named(new QSpinBox(this), "SpnAssignmentTimedChannel");
    // 0 is shown as "none" and means no channel.
    timedChannel_->setRange(0, 266);
    timedChannel_->setValue(start.TimedChannel);
    timedChannel_->setSpecialValueText("none");
    form->addRow("Self-timed channel", timedChannel_);

    bitRate_ = Named(new QComboBox(this), "CmbAssignmentBitRate");
    for (int rate : kBitRates) {
        bitRate_->addItem(QString::number(rate) + " bps", rate);
    }
    // findData gives -1 for a bit rate that is not in kBitRates, and that case falls back to the
    // first entry, 100 bps.
    bitRate_->setCurrentIndex(std::max(0, bitRate_->findData(start.BitRate)));
    form->addRow("Bit rate", bitRate_);

    numbering_ = Named(new QComboBox(this), "CmbAssignmentNumbering");
    numbering_->addItems({"Not known", "The unit's (1-133)", "The 300 bps numbering"});
    numbering_->setCurrentIndex(static_cast<int>(start.Numbering));
    numbering_->setToolTip("How the table numbers a 1200 bps channel");
    form->addRow("1200 bps channel numbering", numbering_);

    firstTx_ = Named(new QTimeEdit(this), "EdtAssignmentFirstTx");
    firstTx_->setDisplayFormat("HH:mm:ss");
    // Only the time of day is kept. For example, 90000 seconds is shown as 01:00:00.
    firstTx_->setTime(QTime(0, 0).addSecs(start.FirstTxSecond % 86400));
    form->addRow("First transmission (UTC)", firstTx_);

    interval_ = Named(new QLineEdit(Latin1(SecondsAsClock(start.IntervalSeconds)), this),
                      "EdtAssignmentInterval");
    // The mask fixes the shape as two digits, colon, two digits, colon, two digits. Result reads
    // the text back with ParseClockText.
    interval_->setInputMask("99:99:99");
    interval_->setToolTip("hh:mm:ss, up to 24:00:00");
    form->addRow("Interval", interval_);

    window_ = Named(new QSpinBox(this), "SpnAssignmentWindow");
    window_->setRange(0, 3599);
    window_->setSuffix(" s");
    window_->setValue(start.WindowSeconds);
    form->addRow("Window", window_);

    randomChannel_ = Named(new QSpinBox(this), "SpnAssignmentRandomChannel");
    randomChannel_->setRange(0, 266);
    randomChannel_->setSpecialValueText("none");
    randomChannel_->setValue(start.RandomChannel);
    form->addRow("Random channel", randomChannel_);

    format_ =
        Named(new QLineEdit(start.DataFormat ? QString(QChar(start.DataFormat)) : QString(), this),
              "EdtAssignmentFormat");
    format_->setMaxLength(1);
    format_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z]?"), format_));
    form->addRow("Data format letter", format_);

    problem_ = Named(new QLabel(this), "LblAssignmentEditProblem");
    problem_->setWordWrap(true);
    QPalette palette = problem_->palette();
    palette.setColor(QPalette::WindowText, Qt::darkRed);
    problem_->setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(problem_);
    column->addWidget(OkCancelButtons(this));

    connect(type_, &QComboBox::currentIndexChanged, this, [this] { TypeChanged(); });
    // Run once here so the fields start enabled or disabled to match the starting type.
    TypeChanged();
}

// The timed fields are disabled for a random-only platform, and the random channel is disabled for
// a self-timed one. A self-timed platform with random keeps both sets enabled.
void TfrmAssignmentEdit::TypeChanged() {
    const auto type = static_cast<PlatformType>(type_->currentIndex());
    const bool timed = type != PlatformType::RandomOnly;
    for (QWidget* w :
         std::initializer_list<QWidget*>{timedChannel_, numbering_, firstTx_, interval_, window_}) {
        w->setEnabled(timed);
    }
    randomChannel_->setEnabled(type != PlatformType::SelfTimed);
}

PlatformAssignment TfrmAssignmentEdit::Result() const {
    // Starting from start_ keeps every field the form does not show. Fields that the chosen type
    // does not use are zeroed, and numbering is set to NotKnown.
    PlatformAssignment a = start_;
    a.Agency = Latin1(agency_->text().trimmed());
    a.PlatformId = Latin1(id_->text().toUpper());
    a.Type = static_cast<PlatformType>(type_->currentIndex());
    a.BitRate = bitRate_->currentData().toInt();
    a.RandomChannel = a.HasRandom() ? randomChannel_->value() : 0;
    if (a.HasTimed()) {
        a.TimedChannel = timedChannel_->value();
        a.Numbering = static_cast<ChannelNumbering>(numbering_->currentIndex());
        a.FirstTxSecond = QTime(0, 0).secsTo(firstTx_->time());
        // This is -1 when the interval text does not parse, and accept hands that value to
        // AssignmentEntryProblem.
        a.IntervalSeconds = ParseClockText(interval_->text());
        a.WindowSeconds = window_->value();
    } else {
        a.TimedChannel = 0;
        a.Numbering = ChannelNumbering::NotKnown;
        a.FirstTxSecond = 0;
        a.IntervalSeconds = 0;
        a.WindowSeconds = 0;
    }
    const QString format = format_->text();
    a.DataFormat = format.isEmpty() ? '\0' : static_cast<char>(format[0].toUpper().toLatin1());
    return a;
}

// The problem text is always written, so an empty result clears an earlier message. The dialog
// closes only when there is no problem.
void TfrmAssignmentEdit::accept() {
    const std::string problem = AssignmentEntryProblem(Result());
    problem_->setText(Latin1(problem));
    if (problem.empty()) {
        QDialog::accept();
    }
}

} // namespace tavin
