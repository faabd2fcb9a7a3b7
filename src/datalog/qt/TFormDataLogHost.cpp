/*
 * Implements the host interface that the data log logic calls back into. Commands go to the
 * transmitter link and raw bytes go to the port. Memo lines, filter refreshes, the backlog and
 * decoded records go to the window. It runs one modal progress box at a time and passes the box's
 * result back to the logic when Exec returns. The retrieved log is written through a QSaveFile
 * that takes effect only in CloseLogFile. Decoded record times are tracked so that LastRetrieval
 * can report the last complete retrieval.
 */
#include "datalog/qt/TFormDataLogHost.h"

#include "datalog/DataLogTexts.h"
#include "datalog/qt/LogMemo.h"
#include "datalog/qt/TFormDataLog.h"
#include "link/LinkHost.h"
#include "link/TransmitterLink.h"
#include "support/Prompter.h"

#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace tavin {

namespace {

// Maps the logic's result to a modal result code for a delayed close; Cancel and any other value
// give mrCancel.
int ModalResultOf(LogBoxResult result) {
    switch (result) {
    case LogBoxResult::Ok:
        return mrOk;
    case LogBoxResult::No:
        return mrNo;
    case LogBoxResult::Cancel:
        break;
    }
    return mrCancel;
}

// The reverse map: any code but mrOk and mrNo, such as a box closed some other way, reads as
// Cancel.
LogBoxResult LogResultOf(int modalResult) {
    switch (modalResult) {
    case mrOk:
        return LogBoxResult::Ok;
    case mrNo:
        return LogBoxResult::No;
    default:
        return LogBoxResult::Cancel;
    }
}

} // namespace

TFormDataLogHost::TFormDataLogHost(TFormDataLog& window, TransmitterLink& link, LinkHost& port,
                                   Prompter& prompter, LogBoxFactory boxes)
    : w_(window), link_(link), port_(port), prompter_(prompter), boxes_(std::move(boxes)) {}

// A log file still open when the host is destroyed is cancelled, so QSaveFile discards it and the
// file it would have replaced stays as it was.
TFormDataLogHost::~TFormDataLogHost() {
    if (file_) {
        file_->cancelWriting();
    }
}

void TFormDataLogHost::QueueCommand(const std::string& command) {
    link_.QueueCommand(command);
}

bool TFormDataLogHost::PortOpen() const {
    return port_.PortOpen();
}

void TFormDataLogHost::SendDirect(std::string_view bytes) {
    port_.WritePort(bytes);
}

void TFormDataLogHost::ReleaseCurrentCommand() {
    link_.ReleaseCurrentCommand();
}

void TFormDataLogHost::AppendMemo(const std::string& line) {
    w_.Memo().AppendLine(line);
}

// The timer is touched only when the interval really changes; a repeated request with the same
// value leaves it as it is.
void TFormDataLogHost::SetReceiveInterval(int milliseconds) {
    QTimer& timer = w_.TimerReceive();
    if (timer.interval() != milliseconds) {
        timer.setInterval(milliseconds);
    }
}

void TFormDataLogHost::FiltersChanged() {
    w_.ShowFilters();
}

void TFormDataLogHost::ShowBacklog(std::string_view backlog) {
    w_.ShowBacklog(backlog);
}

// Plots the record, then tracks the current retrieval's span. A record counter of 0 or 1 starts a
// new span; the first time is kept once, and the last time and the count follow every record. E.g.
// counters 1, 2, 3 at 08:00, 08:15, 08:30 leave first 08:00, last 08:30 and records 3.
void TFormDataLogHost::RecordDecoded(const LogRecord& record) {
    w_.PlotRecord(record);
    const TLOG_REC& rec = w_.Logic().Decoder();
    if (rec.recordCounter <= 1) {
        current_ = {};
    }
    const LogDateTime t = rec.RecordDateTime(record.time);
    // 19 characters plus the terminator fit in 24; snprintf cuts anything longer.
    char text[24];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year,
                  t.hour, t.minute, t.second);
    if (current_.first.empty()) {
        current_.first = text;
    }
    current_.last = text;
    current_.records = rec.recordCounter;
}

// Does nothing without a box factory, so the logic then hears no BoxClosed. Otherwise it builds
// the box from setup with OK and progress hidden, and runs it modally. When Exec returns it
// flushes the memo, passes the result to the logic and tells the window the records are finished,
// in that order.
void TFormDataLogHost::ShowBox(const LogBoxSetup& setup) {
    if (!boxes_) {
        return;
    }
    auto dialog = boxes_(&w_);
    OperationBox& box = dialog->Box();
    box.SetCaption(BoxLabel::Operation, setup.operation);
    box.SetVisible(BoxLabel::Operation, true);
    box.SetCaption(BoxLabel::Instruction, setup.instruction);
    box.SetVisible(BoxLabel::Instruction, setup.instructionVisible);
    box.SetCaption(BoxLabel::Command, "");
    box.SetVisible(BoxLabel::Command, setup.commandVisible);
    box.SetProgressVisible(false);
    box.SetVisible(BoxButton::OK, false);
    box.SetCaption(BoxButton::Cancel, setup.cancelCaption);
    box.SetVisible(BoxButton::Cancel, setup.cancelVisible);
    // A box still open is replaced: it ends as cancelled, and its own
    // operation hears of it when its dialog returns.
    if (box_ && box_->Box().IsOpen()) {
        box_->Box().Close(mrCancel);
    }
    box_ = std::move(dialog);
    // Exec runs a nested event loop in which another ShowBox may take box_. This pointer shows
    // afterwards whether box_ still holds this dialog.
    LogBoxDialog* shown = box_.get();
    const int result = shown->Exec();
    std::unique_ptr<LogBoxDialog> closed;
    if (box_.get() == shown) {
        // Only this call's own dialog is taken out of box_ and destroyed on return; a newer box
        // stays.
        closed = std::move(box_);
    }
    w_.Memo().Flush();
    w_.Logic().BoxClosed(LogResultOf(result));
    w_.RecordsFinished();
}

bool TFormDataLogHost::BoxOpen() const {
    return box_ && box_->Box().IsOpen();
}

void TFormDataLogHost::ShowBoxCancel() {
    if (box_) {
        box_->Box().SetVisible(BoxButton::Cancel, true);
    }
}

// Also ends the current retrieval when the logic reports it complete or reports the log empty.
// current_ is then marked done, takes the decoder's record count and is copied to retrieval_. An
// empty log first clears current_, so no times from an earlier pass are kept.
void TFormDataLogHost::SetBoxInstruction(const std::string& text) {
    // The whole log has arrived: this retrieval is the one to keep.
    if (text == logtext::kLogEmpty) {
        current_ = {};
    }
    // rfind at position 0 is a starts-with test, so completion messages with text after their
    // fixed start still count.
    if (text.rfind(logtext::kRetrievalComplete, 0) == 0 ||
        text.rfind(logtext::kTextRetrievalComplete, 0) == 0 || text == logtext::kLogEmpty) {
        current_.done = true;
        current_.records = w_.Logic().Decoder().recordCounter;
        retrieval_ = current_;
    }
    if (box_) {
        box_->Box().SetCaption(BoxLabel::Instruction, text);
        box_->Box().SetVisible(BoxLabel::Instruction, true);
    }
}

void TFormDataLogHost::SetBoxCommand(const std::string& text) {
    if (box_) {
        box_->Box().SetCaption(BoxLabel::Command, text);
        box_->Box().SetVisible(BoxLabel::Command, true);
    }
}

// Range and position are set only while the bar is shown, and the range only when it is not
// already 0 to maximum. Visibility is changed only when it differs.
void TFormDataLogHost::SetBoxProgress(bool visible, int maximum, int position) {
    if (!box_) {
        return;
    }
    OperationBox& box = box_->Box();
    if (visible) {
        if (box.Progress().maximum != maximum || box.Progress().minimum != 0) {
            box.SetProgressRange(0, maximum);
        }
        box.SetProgressPosition(position);
    }
    if (box.Progress().visible != visible) {
        box.SetProgressVisible(visible);
    }
}

void TFormDataLogHost::CloseBoxAfter(int milliseconds, LogBoxResult result) {
    if (box_) {
        box_->Box().SetDelayModalResultTime(milliseconds, ModalResultOf(result));
    }
}

bool TFormDataLogHost::AskYesNo(const std::string& text) {
    // The window's one confirmation erases the unit's log, which nothing
    // brings back: No is the default, so that Enter keeps it.
    return prompter_.AskQuestion({text, "", true});
}

bool TFormDataLogHost::AskErrorYesNo(const std::string& text) {
    return prompter_.AskErrorYesNo(text);
}

std::optional<std::string> TFormDataLogHost::ChooseSaveFile(const std::string& initialPath) {
    return w_.AskSaveFile(initialPath);
}

bool TFormDataLogHost::CreateLogFile(const std::string& path) {
    // The log is written beside the old file and takes its place when the
    // retrieval ends, so an aborted or failed retrieval never leaves a
    // half-written file where a good one was.
    file_ = std::make_unique<QSaveFile>(QString::fromLocal8Bit(path.c_str()));
    // On failure file_ is dropped, so WriteLogLine writes nothing and CloseLogFile returns at
    // once.
    if (!file_->open(QIODevice::WriteOnly)) {
        file_.reset();
        return false;
    }
    return true;
}

// Each line ends with "\n"; without an open file the line is dropped.
void TFormDataLogHost::WriteLogLine(const std::string& line) {
    if (file_) {
        file_->write(line.data(), static_cast<qint64>(line.size()));
        file_->write("\n", 1);
    }
}

void TFormDataLogHost::CloseLogFile() {
    if (!file_) {
        return;
    }
    // commit moves the written file into place, and the name is read before file_ is released. On
    // success the absolute path goes to current_ and also to retrieval_, which may already have
    // been copied when the retrieval completed.
    const bool written = file_->commit();
    const QString name = file_->fileName();
    file_.reset();
    if (written) {
        current_.file = QFileInfo(name).absoluteFilePath().toLocal8Bit().toStdString();
        retrieval_.file = current_.file;
    }
    if (!written) {
        // The error names the file after a "\r" break.
        prompter_.ShowErrorBox(std::string(logtext::kFileWriteError) + "\r" +
                               name.toLocal8Bit().toStdString());
    }
}

} // namespace tavin
