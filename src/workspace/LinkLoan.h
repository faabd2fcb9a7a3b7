#pragma once
// Lending the link to a secondary window: a service window or the sensor
// log takes every reply line while it is open and gives the link back when
// it closes, on every path.

#include "link/TransmitterLink.h"
#include "workflows/ServiceWindowSteps.h"

namespace tavin {

// The link lent to a secondary window for as long as this object lives: the
// opening steps when it is made, the closing steps however the window ends
// (closed, cancelled, or left by an exception).
class LinkLoan {
public:
    LinkLoan(ServiceWindow window, TransmitterLink& link, ServiceMainHost& host,
             TransmitterLink::LineHandler handler);
    ~LinkLoan();
    LinkLoan(const LinkLoan&) = delete;
    LinkLoan& operator=(const LinkLoan&) = delete;

    // The window has the link; false when its link check failed (nothing
    // was done then, and nothing is given back).
    bool Lent() const { return lent_; }

private:
    ServiceWindow window_;
    TransmitterLink& link_;
    ServiceMainHost& host_;
    bool lent_ = false;
    bool pollWasOn_ = false;
};

} // namespace tavin
