#include "workflows/ServiceWindowSteps.h"

#include "protocol/CommandLine.h"
#include "protocol/Vocabulary.h"

namespace tavin {

bool OpenServiceWindow(ServiceWindow window, TransmitterLink& link, ServiceMainHost& host,
                       TransmitterLink::LineHandler handler) {
    if (window == ServiceWindow::DataLog) {
        // The stop command goes behind whatever is queued.
        if (host.SensorTestsRunning()) {
            link.QueueCommand(SetCmd(mn::IST, {"0"}));
            host.StopSensorTestViews();
        }
        host.EnableAutoPoll(false);
        link.ClearOperationHandler();
        link.SetReplyHandler(std::move(handler));
        host.EnableCommTimer();
        return true;
    }
    const bool calibration = window == ServiceWindow::Calibration;
    if ((calibration || window == ServiceWindow::SDI12Terminal) && !host.CheckLinkReady(true)) {
        return false;
    }
    const bool stopTests = host.SensorTestsRunning();
    if (stopTests) {
        host.StopSensorTestViews();
    }
    if (calibration) {
        // The link keeps being polled while a calibration runs.
        host.EnableAutoPoll(true);
        host.EnableCommTimer();
        host.InstallAlivePoll();
    } else {
        host.EnableAutoPoll(false);
    }
    if (window == ServiceWindow::Control) {
        // Typed commands go out as typed; a sleeping transmitter is still
        // woken first, out of sight, or it would lose the first letter.
        link.SetWakeUnseen(true);
    }
    link.SetReplyHandler(std::move(handler));
    link.ClearQueue();
    if (stopTests) {
        link.QueueCommand(SetCmd(mn::IST, {"0"}));
    }
    host.EnableCommTimer();
    return true;
}

void CloseServiceWindow(TransmitterLink& link, ServiceMainHost& host) {
    link.SetSuppressWake(false);
    link.SetWakeUnseen(false);
    link.SetReplyHandler(nullptr);
    host.ConfigureAutoPoll();
}

} // namespace tavin
