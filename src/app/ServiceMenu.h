#pragma once
// The service windows of the "Advanced" menu: each opens modally with its
// reply handler in the link, and the link is given back when it closes.
// Nothing opens when the link check fails.

#include <memory>

class QWidget;

#include <functional>
#include <string>

namespace tavin {

class Prompter;
class QtLink;
class ServiceMainHost;
class TUtilityControl;

class ServiceMenu {
public:
    ServiceMenu(QtLink& link, TUtilityControl& utility, Prompter& prompter, ServiceMainHost& host,
                QWidget* parent);

    void Status();
    void Control();
    void SDI12Terminal();
    void TxTest();
    void Calibration();

    // Each reply line the transmission test window gets, with the command
    // it answers (the site-visit record's test transmissions).
    using ReplyObserver = std::function<void(const std::string& command, const std::string& line)>;
    void SetTxTestObserver(ReplyObserver observer) { txTestObserver_ = std::move(observer); }
    // The same for the status window, and its closing.
    void SetStatusObserver(ReplyObserver observer, std::function<void()> closed) {
        statusObserver_ = std::move(observer);
        statusClosed_ = std::move(closed);
    }

private:
    QtLink& link_;
    TUtilityControl& utility_;
    Prompter& prompter_;
    ServiceMainHost& host_;
    QWidget* parent_;
    // Set by the terminal's first reply that carries "SDI=", for as long as
    // the program runs.
    bool sdiSeen_ = false;
    ReplyObserver txTestObserver_;
    ReplyObserver statusObserver_;
    std::function<void()> statusClosed_;
};

} // namespace tavin
