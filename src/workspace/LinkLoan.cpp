/*
 * Opens a service window on the link when made and, only if that succeeded, closes it again when
 * destroyed.
 */
#include "workspace/LinkLoan.h"

namespace tavin {

LinkLoan::LinkLoan(ServiceWindow window, TransmitterLink& link, ServiceMainHost& host,
                   TransmitterLink::LineHandler handler)
    : window_(window), link_(link), host_(host), pollWasOn_(host.AutoPollRunning()) {
    lent_ = OpenServiceWindow(window, link, host, std::move(handler));
}

LinkLoan::~LinkLoan() {
    if (!lent_) {
        return;
    }
    // Only the data log also clears the operation handler and restarts polling that was on before.
    if (window_ == ServiceWindow::DataLog) {
        link_.ClearOperationHandler();
        if (pollWasOn_) {
            host_.EnableAutoPoll(true);
        }
    }
    CloseServiceWindow(link_, host_);
}

} // namespace tavin
