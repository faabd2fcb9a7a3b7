// The main window's side of the workflows: idle polling, the Monitor mode
// start-up, the buttons of the first page and the window messages.

#include "app/AppTexts.h"
#include "app/MainWindowHost.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/GeneralSetupRules.h"
#include "editor/qt/GeneralSetupPage.h"
#include "editor/qt/GridView.h"
#include "editor/qt/TxSetupPage.h"
#include "link/OperationBox.h"
#include "link/qt/QtLink.h"
#include "protocol/CommandLine.h"
#include "protocol/Vocabulary.h"
#include "support/qt/Latin1.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace tavin {

void TfrmXmtrCfg::ConfigureAutoPoll() {
    // Without a workspace this does nothing. It is reached from the auto-poll button and from the
    // link's request alike.
    if (workspace_) {
        workspace_->ConfigureAutoPoll();
    }
}

void TfrmXmtrCfg::RefreshConfigViews() {
    // A copy: showing the id writes it back into the model.
    const std::string id = PlatformIdOfMode(Config());
    ovcNesdisID_->setText(Latin1(id));
    RefreshGeneralSetup();
    // The enable boxes follow the model; fields already loaded keep what
    // the user typed.
    txSetup_->FollowModel(false);
    // findChildren searches recursively, so grids on every page of the page control are refreshed.
    for (GridView* grid : mainPageControl_->findChildren<GridView*>()) {
        grid->RefreshGrid();
    }
    RefreshSensorViews();
    RefreshBufferViews();
    pages_->RefreshAll();
}

bool TfrmXmtrCfg::EnterMonitorMode() {
    // If identification does not start, false is returned and no view has been changed.
    if (!workspace_->StartMonitorIdentification(texts::kGatheringInfo, nullptr)) {
        return false;
    }
    // The auto-poll interval is set to 1500 ms before the monitor layout is applied.
    host_->SetAutoPollInterval(1500);
    ApplyLayout(OperatingMode::Monitor);
    pageCntTAVINStatus_->setCurrentIndex(0);
    ovcNesdisID_->setEnabled(false);
    txSetup_->EnableChannels(true, true);
    generalSetup_->EnablePlatformIdString(true);
    workspace_->ShowProgressBox();
    return true;
}

void TfrmXmtrCfg::ConnectButtons() {
    // A button that is not found is skipped, so a missing button is not an error.
    auto on = [this](const char* name, auto&& action) {
        if (auto* button = findChild<QPushButton*>(name)) {
            connect(button, &QPushButton::clicked, this, action);
        }
    };
    // The lambdas hold a reference to this Workspace, so the object workspace_ points to must
    // outlive the buttons and link connections made here.
    Workspace& ws = *workspace_;
    on("BtnRefreshAll", [&ws] { ws.RetrieveConfiguration(); });
    on("BtnConfigAll", [&ws] { ws.SendConfiguration(); });
    on("BtnSaveConfig", [&ws] { ws.SaveConfigInUnit(); });
    on("BtnRestoreConfig", [&ws] { ws.RestoreConfigInUnit(); });
    on("BtnRestoreFactDefaults", [&ws] { ws.RestoreFactoryDefaults(); });
    on("BtnEnableTx", [this, &ws] {
        // The visit record hears of the request before the command is sent.
        host_->VisitStateAsked(true); // visit record
        ws.EnableTransmissions();
    });
    on("BtnEnableLogger", [&ws] { ws.EnableLogger(); });
    on("BtnDisableTx", [this, &ws] {
        host_->VisitStateAsked(false); // visit record
        ws.DisableTransmissions();
    });
    on("BtnCheckConfig", [&ws] { ws.CheckUnitConfig(); });
    on("BtnReadClock", [this, &ws] {
        host_->Visit().ClockReadAsked(); // visit record
        ws.ReadClock();
    });
    on("BtnSetClock", [&ws] { ws.SetClock(); });
    on("btnSetTimePC", [&ws] { ws.SetClockFromPc(); });
    on("BtnReadUTC", [&ws] { ws.ReadUTC(); });
    on("BtnSetUTC", [&ws] { ws.SetUTC(); });
    on("BtnCheckLocal", [this] { BtnCheckLocalClick(); });
    on("BtnCheckTemplate", [this] { BtnCheckTemplateClick(); });
    on("BtnAutoPollOn", [this] { ConfigureAutoPoll(); });
    on("BtnDisableAutoPoll", [&ws] { ws.DisableAutoPoll(); });
    on("btnForceVersionRefresh", [&ws] { ws.ForceVersionRefresh(); });

    // valueChanged fires on every step or keystroke; editingFinished fires on Enter or when focus
    // leaves, so the workspace hears both the live value and the finished entry.
    connect(rzSpinUTCCorr_, qOverload<int>(&QSpinBox::valueChanged), this,
            [&ws](int value) { ws.UTCCorrectionChanged(value); });
    connect(rzSpinUTCCorr_, &QSpinBox::editingFinished, this, [&ws] { ws.UTCCorrectionEntered(); });

    QtLink* link = link_.get();
    // Window messages and restart requests from the link go straight to the workspace; an
    // auto-poll request goes through ConfigureAutoPoll and its workspace check.
    connect(link, &QtLink::windowMessage, this,
            [&ws](int message, int param) { ws.HandleWindowMessage(message, param); });
    connect(link, &QtLink::configureRestartRequested, this,
            [&ws] { ws.RestartConfigureSequence(); });
    connect(link, &QtLink::retrieveRestartRequested, this, [&ws] { ws.RestartRetrieveSequence(); });
    connect(link, &QtLink::autoPollConfigureRequested, this, [this] { ConfigureAutoPoll(); });
}

} // namespace tavin
