// The main window's "TAVIN Sensor Log" command: the data log window borrows
// the link while it is open. Idle polling stops so that no alive poll
// mixes its lines into the log, and comes back as it was afterwards.

#include "app/MainWindowHost.h"
#include "app/ServiceMainWindowHost.h"
#include "app/TfrmXmtrCfg.h"
#include "datalog/qt/TFormDataLog.h"
#include "datalog/qt/TFormDataLogHost.h"
#include "link/qt/QtLink.h"
#include "protocol/CommandLine.h"
#include "protocol/Vocabulary.h"
#include "service/TFormOperationInfo.h"
#include "workspace/LinkLoan.h"

#include <QPushButton>

namespace tavin {

namespace {

// The program's progress box as the data log window's box.
class OperationInfoLogBox : public LogBoxDialog {
public:
    explicit OperationInfoLogBox(QWidget* parent) : dialog_(parent) {}
    OperationBox& Box() override { return dialog_.Box(); }
    int Exec() override { return dialog_.exec(); }

private:
    TFormOperationInfo dialog_;
};

// The file dialogs start in a folder: "folder/" + "*.txt".
std::string AsFolder(std::string path) {
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    return path;
}

} // namespace

void TfrmXmtrCfg::MenuTAVINSensorLogClick() {
    if (!workspace_->CheckLinkReady()) {
        return;
    }
    TransmitterLink& link = link_->Link();
    // Internal sensor tests would keep answering into the log.
    const bool testsWereOn = InternalSensorTestTicked();

    DataLogSettings settings;
    settings.extendedTables = UtilityControl().ExtendedTables();
    settings.saveLogToFile = GlbIni().SaveLogToFile;
    settings.saveLogAsHex = GlbIni().SaveLogAsHex;
    settings.logOpenPath = AsFolder(GlbIni().LogOpenPath);
    settings.logSavePath = AsFolder(GlbIni().LogSavePath);
    auto form = std::make_unique<TFormDataLog>(
        link, *link_, *prompter_,
        [](QWidget* parent) { return std::make_unique<OperationInfoLogBox>(parent); },
        std::move(settings), this);
    // The saved plot names the station and the units it knows.
    form->SetStation(Config());

    TFormDataLog* window = form.get();
    {
        // The log window has the link until it closes, however it closes.
        const LinkLoan loan(ServiceWindow::DataLog, link, *serviceHost_,
                            [window](const std::string& line) { window->PacketHandler(line); });
        if (testsWereOn) {
            workspace_->Context().InternalSensorTestOn = false;
        }
        // Closing the window in any way counts as "OK".
        form->exec();

        // visit record: the log the window retrieved, and where it was saved.
        if (const auto& got = form->Host().LastRetrieval(); got.done) {
            host_->Visit().LogRetrieved(got.records, got.first, got.last, got.file);
        }
        const DataLogSettings& kept = form->Settings();
        GlbIni().LogOpenPath = kept.logOpenPath;
        GlbIni().LogSavePath = kept.logSavePath;
        GlbIni().SaveLogToFile = kept.saveLogToFile;
    }
    form.reset();
}

} // namespace tavin
