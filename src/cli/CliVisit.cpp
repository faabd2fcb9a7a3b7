/*
 * Keeps the site-visit record of --visit for a command run on a port. Open either resumes an
 * existing record file or starts a new one stamped with this computer's name and local offset, and
 * saves through a saver bound to that file. WithPort calls Connected after the port opens and
 * Disconnected after the command. In between, Read and Sent log a configuration and check it
 * against the station's kept assignment.
 */
#include "CliVisit.h"

#include "AssignmentSteps.h"
#include "CliPort.h"
#include "PortSteps.h"
#include "editor/AssignmentCheck.h"
#include "files/PlatformAssignment.h"
#include "files/qt/VisitJson.h"

#include <QFileInfo>

#include <ctime>

namespace tavin {

namespace {

// The mode's platform id comes first; the platform id field is used only when the mode gives none.
std::string PlatformIdOf(CliPort& p) {
    const std::string id = Trimmed(PlatformIdOfMode(p.Config()));
    return id.empty() ? Trimmed(p.PlatformIdText()) : id;
}

} // namespace

CliVisit::CliVisit(std::string file) : file_(std::move(file)), log_("tavin-cli", TAVIN_VERSION) {}

std::unique_ptr<CliVisit> CliVisit::Open(const CliArgs& args, std::string& error) {
    const auto file = args.Value("visit");
    // No --visit gives null with error left empty, so WithPort runs the command without a record.
    if (!file) {
        return nullptr;
    }
    std::unique_ptr<CliVisit> visit(new CliVisit(*file));
    if (QFileInfo::exists(QString::fromStdString(*file))) {
        VisitRecord kept;
        // A file that exists but fails to load gives null with error filled, which WithPort
        // reports as kExitFile.
        if (!LoadVisitFile(*file, kept, &error)) {
            return nullptr;
        }
        visit->log_.Resume(std::move(kept));
    } else {
        visit->log_.SetComputer(ComputerName(), ComputerLocalOffsetMinutes());
    }
    visit->log_.SetSaver(VisitFileSaver(*file));
    return visit;
}

void CliVisit::Connected(CliPort& p) {
    const UnitReport unit = AskUnit(p, true);
    log_.LinkUp(Trimmed(unit.platformId), Trimmed(unit.status.SerialNumber),
                Trimmed(unit.status.FirmwareVersion));
}

void CliVisit::CheckAssignment(CliPort& p, const CliArgs& args, const XmtrConfig& cfg) {
    const std::string id = PlatformIdOf(p);
    if (id.empty()) {
        return;
    }
    PlatformAssignment a;
    if (!LoadStationAssignment(HistoryRootOf(args), id, a).Ok) {
        return; // no assignment kept for the station: the check stays "not done"
    }
    AssignmentCheckOptions options;
    // The check compares against the current time in whole seconds since the epoch.
    options.NowUtc = static_cast<std::int64_t>(std::time(nullptr));
    const AssignmentReport report = tavin::CheckAssignment(cfg, a, options);
    VisitAssignment check;
    check.overall = std::string(VerdictWord(report.Overall));
    check.rows = AssignmentReportLines(report);
    log_.AssignmentChecked(check);
}

void CliVisit::Read(CliPort& p, const CliArgs& args, const char* how) {
    log_.ConfigurationRead(p.Config(), p.Context(), how);
    CheckAssignment(p, args, p.Config());
}

void CliVisit::Sent(CliPort& p, const CliArgs& args, const XmtrConfig& cfg) {
    // The check uses the configuration passed in, which is what was sent, not p.Config().
    log_.ConfigurationSent(cfg, p.Context());
    CheckAssignment(p, args, cfg);
}

void CliVisit::Disconnected(CliPort& p) {
    // The link ends normally unless the link was declared dead since Open.
    log_.LinkDown(!p.TimedOut());
}

} // namespace tavin
