#include "app/ServiceMenu.h"

#include "link/qt/QtLink.h"
#include "protocol/UtilityControl.h"
#include "service/TFormTAVINCal.h"
#include "service/TFormTAVINControl.h"
#include "service/TFormTAVINStatus.h"
#include "service/TFormTAVINTest.h"
#include "service/TFrmSDI12.h"
#include "workspace/LinkLoan.h"

#include <functional>

namespace tavin {

namespace {

// Opens a service window modally with its reply handler installed, and
// restores the link when it closes. Nothing opens when the window's link
// check fails.
// afterOpen runs once the window owns the link (its first commands).
// observe sees each reply line after the window, with the command it answers.
template <typename Form>
void RunServiceWindow(ServiceWindow kind, TransmitterLink& link, ServiceMainHost& host, Form& form,
                      const std::function<void()>& afterOpen = {},
                      const ServiceMenu::ReplyObserver& observe = {}) {
    const LinkLoan loan(kind, link, host, [&form, &link, observe](const std::string& line) {
        const std::string command = link.CurrentCommand();
        form.PacketHandler(line);
        if (observe) {
            observe(command, line);
        }
    });
    if (!loan.Lent()) {
        return;
    }
    if (afterOpen) {
        afterOpen();
    }
    form.exec();
}

} // namespace

ServiceMenu::ServiceMenu(QtLink& link, TUtilityControl& utility, Prompter& prompter,
                         ServiceMainHost& host, QWidget* parent)
    : link_(link), utility_(utility), prompter_(prompter), host_(host), parent_(parent) {}

void ServiceMenu::Status() {
    TFormTAVINStatus form(link_.Link(), utility_.ExtendedTables(), prompter_, parent_);
    RunServiceWindow(ServiceWindow::Status, link_.Link(), host_, form, {}, statusObserver_);
    if (statusClosed_) {
        statusClosed_();
    }
}

void ServiceMenu::Control() {
    TFormTAVINControl form(link_.Link(), prompter_, parent_);
    RunServiceWindow(ServiceWindow::Control, link_.Link(), host_, form);
}

void ServiceMenu::SDI12Terminal() {
    TFrmSDI12 form(link_.Link(), sdiSeen_, prompter_, parent_);
    RunServiceWindow(ServiceWindow::SDI12Terminal, link_.Link(), host_, form);
}

void ServiceMenu::TxTest() {
    TFormTAVINTest form(link_.Link(), prompter_, parent_);
    RunServiceWindow(ServiceWindow::TxTest, link_.Link(), host_, form, {}, txTestObserver_);
}

void ServiceMenu::Calibration() {
    QtLink* link = &link_;
    TFormTAVINCal form(
        link->Link(), [link](bool showMessage) { return link->CheckLinkReady(showMessage); },
        prompter_, parent_);
    RunServiceWindow(ServiceWindow::Calibration, link->Link(), host_, form,
                     [&form] { form.Controller().Open(); });
}

} // namespace tavin
