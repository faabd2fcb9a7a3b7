#pragma once
// The service windows of the "Advanced" menu: each opens modally with its
// reply handler in the link, and the link is given back when it closes.
// Nothing opens when the link check fails.

#include <memory>

class QWidget;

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

private:
    QtLink& link_;
    TUtilityControl& utility_;
    Prompter& prompter_;
    ServiceMainHost& host_;
    QWidget* parent_;
    // Set by the terminal's first reply that carries "SDI=", for as long as
    // the program runs.
    bool sdiSeen_ = false;
};

} // namespace tavin
