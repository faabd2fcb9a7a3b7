// The monitor and inspect poll: what each status tab asks for, and how often.

#include "link/TransmitterLink.h"
#include "protocol/UtilityControl.h"
#include "workflows/Supervision.h"

namespace tavin {

// A function-local static, built on the first call. For each row, the commands are queued up to
// the first empty entry. The TAVIN Information row sends four queries every 1000 ms without
// clearing the queue; every other row clears the queue first and polls every 10000 ms.
const std::array<MonitorTab, 7>& MonitorTabs() {
    static const std::array<MonitorTab, 7> tabs{{
        {StatusTab::TAVINStatus,
         "TabTAVINStatus",
         "TAVIN Information",
         false,
         {"TIM?", "DAT?", "RST?", "GCS?"},
         {"TIM?", "DAT?", "RST?", "GCS?"},
         1000,
         PollHandler::MonitorInspectDataHandler},
        {StatusTab::LTS,
         "TabLTS",
         "Last Transmission",
         true,
         {"LTS"},
         {"LTS"},
         10000,
         PollHandler::MonitorInspectDataHandler},
        {StatusTab::GPSStatus,
         "TabGPSStatus",
         "GPS Status",
         true,
         {"GPS?", "RGP?", "LGC?"},
         {"GPS?", "RGP?", "LGC?"},
         10000,
         PollHandler::GPSStatusDataHandler},
        {StatusTab::InternSensSample,
         "TabInternSensSample",
         "Next Internal Sensor Sample",
         true,
         {"IM*?"},
         {"IMX=*?"},
         10000,
         PollHandler::MonitorInspectDataHandler},
        {StatusTab::SDI12Sample,
         "TabSDI12Sample",
         "Next SDI-12 Sensor Sample",
         true,
         {"SM*?"},
         {"SMX=*?"},
         10000,
         PollHandler::MonitorInspectDataHandler},
        {StatusTab::TimedDataBfr,
         "TabTimedDataBfr",
         "Timed Data Buffer",
         true,
         {"TBD"},
         {"TBD"},
         10000,
         PollHandler::TimedDataBufferStatusHandler},
        {StatusTab::RandomDataBfr,
         "TabRandomDataBfr",
         "Random Data Buffer",
         true,
         {"RBD"},
         {"RBD"},
         10000,
         PollHandler::RandomDataBufferStatusHandler},
    }};
    return tabs;
}

// A linear search; StatusTab::Other gives null, and MonitorInspectPoll then sends nothing on that
// tick.
const MonitorTab* FindMonitorTab(StatusTab tab) {
    for (const MonitorTab& t : MonitorTabs()) {
        if (t.tab == tab) {
            return &t;
        }
    }
    return nullptr;
}

void Supervision::InstallMonitorInspectPoll() {
    InstallProcedure(PollProcedure::MonitorInspectPoll);
}

// identifyPending_ is always set. Only with the port open and Monitor mode on is the re-read
// armed, so the next tick queues the identity batch.
void Supervision::PortReopened() {
    identifyPending_ = true;
    if (!host_.PortOpen() || !host_.MonitorMode()) {
        return;
    }
    reidentifyPending_ = true;
    host_.EnableAutoPoll(true);
    InstallMonitorInspectPoll();
}

// Runs on every tick, so the host forgets any started dump before this tick's queries go out.
void Supervision::MonitorInspectPoll() {
    host_.ClearDumpStarted();
    if (!host_.AutoPollEnabled()) {
        host_.EnableAutoPoll(true);
    }
    const bool extended = utility_.ExtendedTables();
    if (reidentifyPending_) {
        // The transmitter came back after a time-out: read who it is again.
        reidentifyPending_ = false;
        // The first entry is an empty command. The identity batch replaces this tick's tab
        // queries, and the next tick serves the tab.
        for (const char* command : {"", "ARG?", "RST?", "AID?", "NID?", "IST=0", "IL*?", "IS*?"}) {
            link_.QueueCommand(command);
        }
        // The sensor list queries take the X=* form when ExtendedTables is on.
        link_.QueueCommand(extended ? "SLX=*?" : "SL*?");
        link_.QueueCommand(extended ? "SSX=*?" : "SS*?");
        Install(PollHandler::MonitorInspectDataHandler);
        return;
    }
    const MonitorTab* tab = FindMonitorTab(host_.ActiveStatusTab());
    if (!tab) {
        return;
    }
    if (tab->emptyQueueFirst) {
        link_.ClearQueue();
    }
    // Example: the SDI-12 tab with ExtendedTables on clears the queue, queues only "SMX=*?" and
    // sets the interval to 10000 ms.
    for (std::string_view command : extended ? tab->extendedCommands : tab->commands) {
        if (command.empty()) {
            break;
        }
        link_.QueueCommand(std::string(command));
    }
    host_.SetAutoPollInterval(tab->intervalMs);
    // The buffer tabs wrap the host's handler so InstalledHandler still reports the tab's kind; if
    // the host returns an empty handler, their lines are dropped.
    switch (tab->handler) {
    case PollHandler::TimedDataBufferStatusHandler:
        Install(tab->handler, host_.TimedDataBufferStatusHandler());
        break;
    case PollHandler::RandomDataBufferStatusHandler:
        Install(tab->handler, host_.RandomDataBufferStatusHandler());
        break;
    default:
        Install(tab->handler);
        break;
    }
}

} // namespace tavin
