#pragma once
// The window's site-visit recorder: the small observer the window's host
// calls as things happen with the unit on the line. It begins a visit when a
// unit is first identified, begins a new one when another unit is connected,
// and finishes the visit when the window closes. The record is written, after
// every event, beside the station history:
//
//   <history root>/<platform id>/<platform id>_<YYYYMMDD>_<HHMMSS>.json
//
// Until the unit's platform id is known, the record is kept in memory only.

#include "files/VisitRecord.h"

#include <functional>
#include <memory>
#include <string>

namespace tavin {

struct TAVINStatusView;

class VisitRecorder {
public:
    // The history folder the preferences name, asked for at each visit.
    using RootFunction = std::function<std::string()>;

    VisitRecorder(RootFunction root, std::string programVersion, VisitLog::Clock clock = {});
    ~VisitRecorder();

    // The visit going on, or null before a unit was seen.
    VisitLog* Current() { return log_.get(); }
    // Where the record is written; empty while the platform id is unknown.
    const std::string& JsonPath() const { return jsonPath_; }
    // The station's folder for the report, by default.
    std::string StationFolder() const;

    // --- what the host tells ---
    void UnitSeen(const std::string& platformId, const std::string& serialNumber,
                  const std::string& firmware);
    void StatusSeen(const TAVINStatusView& status);
    void Retrieved(const XmtrConfig& cfg, const ParseContext& ctx);
    void ReadForPreview(const XmtrConfig& cfg, const ParseContext& ctx);
    void Sent(const XmtrConfig& held, const ParseContext& ctx);
    // The user asked for the clock; the next time and date shown answer it.
    void ClockReadAsked() { clockAsked_ = true; }
    void ClockTimeShown(const std::string& time);
    void ClockDateShown(const std::string& date);
    void ClockSet();
    void TransmissionsChanged(bool enabled, const std::string& how);
    // The data log window retrieved the whole log; file: where it was
    // written, empty when it was not.
    void LogRetrieved(long long records, const std::string& first, const std::string& last,
                      const std::string& file);
    // A reply line in the transmission test window and the command it
    // answers: the answers to a forced transmission are the test's.
    void TxTestReply(const std::string& command, const std::string& line);
    // A reply line in the status window; its closing ends the status read.
    void StatusWindowLine(const std::string& line);
    void StatusWindowClosed();
    void LinkLost();
    void PortClosed();
    // The window closes.
    void Finish();

private:
    VisitLog& Log();
    void PlaceRecord();
    void CheckAssignment(const XmtrConfig& unit);

    RootFunction root_;
    std::string version_;
    VisitLog::Clock clock_;
    std::unique_ptr<VisitLog> log_;
    std::string jsonPath_;
    bool clockAsked_ = false;
    bool onLine_ = false;
    bool testOpen_ = false;                         // a forced transmission's answer is coming in
    std::unique_ptr<TAVINStatusView> statusWindow_; // what the status window was told
    std::string shownTime_, shownDate_;
};

} // namespace tavin
