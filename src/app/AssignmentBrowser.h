#pragma once
// The "Assignment" window's rules, without a display: which station the unit
// belongs to, the assignment kept for it beside its history, importing one
// from the operator's platform table (letting the user choose when the id is
// on several lines), entering one by hand, and the check's rows with the
// overall verdict the window shows at the top.
//
// In the ARGOS modes there is no table: the user enters the platform's ARGOS
// id and repetition interval, kept in the station's folder as
// "argos-assignment.txt" ("ArgosId=" and "Repetition=" lines).

#include "editor/AssignmentCheck.h"
#include "files/PlatformAssignment.h"
#include "files/PlatformTable.h"
#include "protocol/XmtrConfig.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavin {

// The id the station history keeps a configuration under: the ARGOS id in
// the ARGOS modes, else the GOES one.
std::string StationIdOf(const XmtrConfig& cfg);

// Whether this computer's clock is known to keep UTC.
ComputerClockSync DetectComputerClockSync();

// The ARGOS values kept for a station, and back.
std::string ArgosAssignmentPath(const std::string& historyRoot, const std::string& platformId);
AssignmentFileResult SaveStationArgosAssignment(const std::string& historyRoot,
                                                const std::string& platformId,
                                                const ArgosAssignment& a);
AssignmentFileResult LoadStationArgosAssignment(const std::string& historyRoot,
                                                const std::string& platformId, ArgosAssignment& a);

// The failing checks of cfg against what is kept for its station, one line
// each, without the clock: what a confirmation adds before the unit is
// changed. Empty when no assignment is known or every check passes.
std::vector<std::string> AssignmentFailingLines(const XmtrConfig& cfg,
                                                const std::string& historyRoot);

// Why a record entered by hand cannot be kept, or empty when it can.
std::string AssignmentEntryProblem(const PlatformAssignment& a);

class AssignmentBrowser {
public:
    using Clock = std::function<std::int64_t()>; // seconds since 1970, UTC

    explicit AssignmentBrowser(std::string historyRoot, Clock now = {});

    const std::string& Root() const { return root_; }

    // The configuration checked and where it came from ("the unit, as last
    // read", "the configuration being edited"); reads the station's
    // assignment again and forgets a clock read from another unit.
    void SetUnit(const XmtrConfig& unit, std::string origin);
    const XmtrConfig& Unit() const { return unit_; }
    const std::string& Origin() const { return origin_; }
    // The station's id; empty when the configuration has none.
    const std::string& StationId() const { return station_; }
    bool ArgosMode() const { return unit_.RandomTx.ArgosEnabled; }

    // What is known for the station: nothing, or the record kept for it.
    bool Known() const { return ArgosMode() ? argos_.has_value() : assignment_.has_value(); }
    const std::optional<PlatformAssignment>& Assignment() const { return assignment_; }
    const std::optional<ArgosAssignment>& Argos() const { return argos_; }
    // Why the kept record could not be read (it is then not known).
    const std::string& LoadError() const { return loadError_; }

    // The clock as read from the unit; none: the clock row says it was not read.
    void SetClock(std::optional<UnitClockReading> reading) { clock_ = std::move(reading); }
    bool ClockRead() const { return clock_.has_value(); }

    // --- Import ----------------------------------------------------------------
    enum class ImportOutcome {
        Saved,  // one line found, kept for the station
        Choose, // several lines: Choices() lists them, Choose() keeps one
        Failed, // ErrorText() says why
    };
    ImportOutcome Import(std::string_view tableText, const std::string& sourceName);
    const std::vector<TableMatch>& Choices() const { return choices_; }
    // "line 12: NOAA S channel 95 300 bps, first 00:10:00, every 01:00:00, window 30 s"
    static std::string ChoiceLabel(const TableMatch& match);
    bool Choose(int index);
    // Why the last import or save failed: every error a line, naming the line
    // and the column.
    const std::string& ErrorText() const { return error_; }

    // --- By hand ---------------------------------------------------------------
    // The record the edit dialog starts from: the known one, else an empty
    // one for the station's id.
    PlatformAssignment EditStart() const;
    // Keeps a record entered by hand; false with ErrorText() when it cannot.
    bool SaveEdited(PlatformAssignment a);
    bool SaveArgos(const ArgosAssignment& a);

    // --- The check -------------------------------------------------------------
    AssignmentReport Report() const;
    // The line at the top: the overall verdict and what was checked against what.
    std::string VerdictText() const;
    static std::string VerdictText(const AssignmentReport& report, bool known);

private:
    void Load();
    bool Keep(PlatformAssignment a);
    std::int64_t Now() const;

    std::string root_;
    Clock now_;
    XmtrConfig unit_;
    std::string origin_;
    std::string station_;
    std::optional<PlatformAssignment> assignment_;
    std::optional<ArgosAssignment> argos_;
    std::optional<UnitClockReading> clock_;
    std::vector<TableMatch> choices_;
    std::string loadError_;
    std::string error_;
};

} // namespace tavin
