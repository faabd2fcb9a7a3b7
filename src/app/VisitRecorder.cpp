#include "app/VisitRecorder.h"

#include "editor/AssignmentCheck.h"
#include "files/PlatformAssignment.h"
#include "files/StationHistory.h"
#include "files/qt/VisitJson.h"
#include "protocol/StatusReplies.h"

#include <QDir>

#include <ctime>

namespace tavin {

VisitRecorder::VisitRecorder(RootFunction root, std::string programVersion, VisitLog::Clock clock)
    : root_(std::move(root)), version_(std::move(programVersion)), clock_(std::move(clock)) {}

VisitRecorder::~VisitRecorder() = default;

VisitLog& VisitRecorder::Log() {
    if (!log_) {
        log_ = std::make_unique<VisitLog>("tavin-utility", version_, clock_);
        log_->SetComputer(ComputerName(), ComputerLocalOffsetMinutes());
        jsonPath_.clear();
    }
    return *log_;
}

std::string VisitRecorder::StationFolder() const {
    const std::string id = log_ ? log_->Record().platformId : std::string();
    return root_() + "/" + StationHistory::StationFolderName(id);
}

// The record goes to the station's folder once the station is known; what
// was seen before then is written with it.
void VisitRecorder::PlaceRecord() {
    if (!jsonPath_.empty() || !log_ || log_->Record().platformId.empty()) {
        return;
    }
    const std::string folder = StationFolder();
    QDir().mkpath(QString::fromStdString(folder));
    jsonPath_ = folder + "/" + VisitBaseName(log_->Record()) + ".json";
    log_->SetSaver(VisitFileSaver(jsonPath_));
}

void VisitRecorder::UnitSeen(const std::string& platformId, const std::string& serialNumber,
                             const std::string& firmware) {
    if (log_ && !serialNumber.empty() && !log_->Record().serialNumber.empty() &&
        serialNumber != log_->Record().serialNumber) {
        // Another unit on the line: that visit is over, this one begins.
        log_->Finish();
        log_.reset();
    }
    if (onLine_ && log_) {
        return; // the same unit, still on the line
    }
    Log().LinkUp(platformId, serialNumber, firmware);
    onLine_ = true;
    PlaceRecord();
}

void VisitRecorder::StatusSeen(const TAVINStatusView& status) {
    if (log_ && log_->Started()) {
        log_->StatusSeen(VisitStatusLines(status));
    }
}

void VisitRecorder::Retrieved(const XmtrConfig& cfg, const ParseContext& ctx) {
    Log().ConfigurationRead(cfg, ctx, "retrieve");
    PlaceRecord();
    CheckAssignment(cfg);
}

void VisitRecorder::ReadForPreview(const XmtrConfig& cfg, const ParseContext& ctx) {
    Log().ConfigurationRead(cfg, ctx, "send preview");
    PlaceRecord();
    CheckAssignment(cfg);
}

void VisitRecorder::Sent(const XmtrConfig& held, const ParseContext& ctx) {
    Log().ConfigurationSent(held, ctx);
    PlaceRecord();
    CheckAssignment(held);
}

// The unit against the assignment kept for its station, as found (the first
// check) and as left (the last); with none kept the check stays "not done".
void VisitRecorder::CheckAssignment(const XmtrConfig& unit) {
    const std::string id = log_ ? log_->Record().platformId : std::string();
    PlatformAssignment assignment;
    if (id.empty() || !LoadStationAssignment(root_(), id, assignment).Ok) {
        return;
    }
    AssignmentCheckOptions options;
    options.NowUtc = clock_ ? clock_() : static_cast<std::int64_t>(std::time(nullptr));
    const AssignmentReport report = tavin::CheckAssignment(unit, assignment, options);
    VisitAssignment check;
    check.overall = std::string(VerdictWord(report.Overall));
    check.rows = AssignmentReportLines(report);
    log_->AssignmentChecked(check);
}

void VisitRecorder::ClockTimeShown(const std::string& time) {
    shownTime_ = time;
}

void VisitRecorder::ClockDateShown(const std::string& date) {
    shownDate_ = date;
    // The read asks for the time, then the date: the date ends it.
    if (clockAsked_ && log_) {
        clockAsked_ = false;
        log_->ClockRead(VisitClockNow(shownTime_.empty() ? "Not Set" : shownTime_,
                                      shownDate_.empty() ? "Not Set" : shownDate_));
    }
}

void VisitRecorder::ClockSet() {
    if (log_) {
        log_->ClockSet("from the window");
    }
}

void VisitRecorder::TransmissionsChanged(bool enabled, const std::string& how) {
    if (log_) {
        log_->TransmissionsEnabled(enabled, how);
    }
}

void VisitRecorder::TxTestReply(const std::string& command, const std::string& line) {
    // "FTX=type,channel,rate" forces a transmission; "FTX=E"/"FTX=D" and the
    // query only switch or show the OCXO.
    const bool force = command.rfind("FTX=", 0) == 0 && command.find(',') != std::string::npos;
    if (line == ">" || !force) {
        testOpen_ = false; // the prompt ends the answer
        return;
    }
    if (line == command || line.empty()) {
        return; // the echo
    }
    if (!testOpen_) {
        testOpen_ = true;
        Log().TestTransmission(command, {line});
    } else {
        log_->TestAnswer(line);
    }
}

void VisitRecorder::LogRetrieved(long long records, const std::string& first,
                                 const std::string& last, const std::string& file) {
    Log().LogRetrieved(records, first, last);
    if (!file.empty()) {
        log_->LogSaved(file, FileSha256(file));
    }
}

void VisitRecorder::StatusWindowLine(const std::string& line) {
    if (!statusWindow_) {
        statusWindow_ = std::make_unique<TAVINStatusView>();
    }
    // Read quietly: the window's own status and switches are not touched.
    StatusParseContext ctx;
    ParseReadStatusInfo(line, *statusWindow_, ctx);
    ParseLastTxStatus(line, *statusWindow_);
}

void VisitRecorder::StatusWindowClosed() {
    if (statusWindow_) {
        const VisitPairs lines = VisitStatusLines(*statusWindow_);
        statusWindow_.reset();
        if (!lines.empty()) {
            Log().StatusRead(lines);
        }
    }
}

void VisitRecorder::LinkLost() {
    if (log_ && onLine_) {
        log_->LinkDown(false);
    }
    onLine_ = false;
}

void VisitRecorder::PortClosed() {
    if (log_ && onLine_) {
        log_->LinkDown(true);
    }
    onLine_ = false;
}

void VisitRecorder::Finish() {
    PortClosed();
    if (log_ && log_->Started()) {
        log_->Finish();
    }
}

} // namespace tavin
