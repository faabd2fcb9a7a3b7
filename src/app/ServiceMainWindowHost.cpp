#include "app/ServiceMainWindowHost.h"

#include "app/MainWindowHost.h"
#include "app/TfrmXmtrCfg.h"
#include "link/qt/QtLink.h"
#include "workflows/Supervision.h"
#include "workflows/TransmitterSession.h"

#include <QAbstractButton>
#include <QGroupBox>

namespace tavin {

bool ServiceMainWindowHost::CheckLinkReady(bool showMessage) {
    return w_.Link().CheckLinkReady(showMessage);
}

bool ServiceMainWindowHost::SensorTestsRunning() const {
    return w_.InternalSensorTestTicked();
}

void ServiceMainWindowHost::StopSensorTestViews() {
    // The tests' group goes and its boxes untick without a command.
    w_.UncheckInternalSensorTest();
}

void ServiceMainWindowHost::EnableAutoPoll(bool enabled) {
    w_.Host().EnableAutoPoll(enabled);
}

bool ServiceMainWindowHost::AutoPollRunning() const {
    return w_.Host().TimerAutoPoll().isActive();
}

void ServiceMainWindowHost::EnableCommTimer() {
    w_.Link().EnableTimer(LinkTimer::Comm, true);
}

void ServiceMainWindowHost::InstallAlivePoll() {
    Supervision& supervisor = w_.Session().Supervisor();
    w_.Link().Link().SetAutoPollProcedure([&supervisor] { supervisor.TAVINAlivePoll(); });
}

void ServiceMainWindowHost::ConfigureAutoPoll() {
    w_.Session().ConfigureAutoPoll();
    // Idle polling in Monitor mode is the monitor poll, once the transmitter
    // is known: without it the status panel would stand still after a
    // service window.
    if (w_.Mode() == OperatingMode::Monitor && !w_.Identifying()) {
        w_.Session().Supervisor().InstallMonitorInspectPoll();
    }
}

} // namespace tavin
