// The main window's data buffer pages: building them, refreshing them with
// the other views, and the session's and supervision's requests that reach
// the buffer check.

#include "app/BufferPages.h"
#include "app/MainWindowHost.h"
#include "app/StatusPanel.h"
#include "app/TfrmXmtrCfg.h"
#include "editor/qt/InternalSensorsPage.h"
#include "editor/qt/SDI12Page.h"
#include "service/TFormOperationInfo.h"

#include <QTabWidget>

namespace tavin {

void TfrmXmtrCfg::BuildBufferPages() {
    BufferPages::Hooks hooks;
    hooks.ProgressDialog = [this]() -> QWidget* { return host_ ? host_->BoxDialog() : nullptr; };
    hooks.TxSetup = txSetup_;
    bufferPages_ = std::make_unique<BufferPages>(Config(), workspace_->Context(), GlbIni(),
                                                 workspace_->Session(), hooks);
    bufferPages_->Build(*pages_);
    // The format, trigger and min/max/average rows name sensors by their
    // rows: when a sensor table moves they are renumbered or removed, and
    // their grids show it at once.
    connect(sdi12Page_, &SDI12Page::TableEdited, this, [this] { bufferPages_->RefreshAll(); });
    connect(internalSensorsPage_, &InternalSensorsPage::TableEdited, this,
            [this] { bufferPages_->RefreshAll(); });
}

BufferPages& TfrmXmtrCfg::Buffers() {
    return *bufferPages_;
}

void TfrmXmtrCfg::RefreshBufferViews() {
    if (!bufferPages_) {
        return;
    }
    // The status panel is made after the pages; its buffer tabs are filled
    // the first time the views are shown.
    if (statusPanel_) {
        bufferPages_->BuildStatusViews(statusPanel_->Page(StatusTab::TimedDataBfr),
                                       statusPanel_->Page(StatusTab::RandomDataBfr));
    }
    bufferPages_->RefreshRandomDataFormat();
    bufferPages_->RefreshAll();
}

// --- Requests of the session and of supervision ------------------------------------------

void MainWindowHost::HideDataBufferReviewControls() {
    if (BufferPages* pages = w_->BuffersIfAny()) {
        pages->Check().HideDataBufferReviewControls();
    }
}

void MainWindowHost::ClearDumpStarted() {
    if (BufferPages* pages = w_->BuffersIfAny()) {
        pages->Check().DumpStarted = false;
    }
}

// The status tabs' views exist by then: the window refreshes its views when
// it is first shown.
TransmitterLink::LineHandler MainWindowHost::TimedDataBufferStatusHandler() {
    BufferPages* pages = w_->BuffersIfAny();
    if (pages == nullptr) {
        return {};
    }
    return pages->Check().StatusHandler(DataBuffer::Timed);
}

TransmitterLink::LineHandler MainWindowHost::RandomDataBufferStatusHandler() {
    BufferPages* pages = w_->BuffersIfAny();
    if (pages == nullptr) {
        return {};
    }
    return pages->Check().StatusHandler(DataBuffer::Random);
}

} // namespace tavin
