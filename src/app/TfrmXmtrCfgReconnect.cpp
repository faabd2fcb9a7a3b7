// The main window's side of a port that opens again, chosen from the "Comm"
// menu or reopened by itself after it was lost: supervision starts over.

#include "app/TfrmXmtrCfg.h"
#include "link/qt/QtLink.h"

namespace tavin {

void TfrmXmtrCfg::ConnectReconnect() {
    connect(link_.get(), &QtLink::portReady, this, [this] {
        if (workspace_) {
            workspace_->PortReopened();
        }
    });
}

} // namespace tavin
