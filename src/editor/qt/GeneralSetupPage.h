#pragma once
// The "General Setup" page: each field is the model value itself, written
// the moment it changes. Which fields are shown follows GeneralSetupViewFor.

#include "editor/GeneralSetupRules.h"
#include "editor/qt/FieldBindings.h"
#include "editor/qt/LimitSpin.h"
#include "protocol/XmtrConfig.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tavin {

class ChoiceGroup;

class GeneralSetupPage : public QWidget {
    Q_OBJECT
public:
    GeneralSetupPage(XmtrConfig& cfg, QWidget* parent = nullptr);

    // `RefreshGeneralSetup`: the fields show the model and the groups the
    // mode and the feature switches.
    void RefreshGeneralSetup(const GeneralSetupInputs& in);
    QLineEdit* PIS() const { return pis_; }
    // The platform id string is a station value: the modes enable it.
    void EnablePlatformIdString(bool enabled);
    // The objectNames of the fields that show a model value.
    QStringList BoundFields() const { return fields_.Names(); }

signals:
    // "Enable ARGOS / SCD" was ticked or unticked (the model follows already).
    void argosTicked(bool on);
    // The transmission type changed: the window re-derives the mode.
    void transmissionTypeChanged();

private:
    void Build();
    void Bind();
    void Connect();
    void ShowValues();
    void cbEnableARGOSSCDClick(bool on);
    void rgGOESARGOSSCDselectClick(int choice);

    XmtrConfig& cfg_;
    bool showing_ = false;
    GeneralSetupInputs inputs_;
    FieldBindings<XmtrConfig> fields_{SameText::LeaveAlone};

    QLineEdit* pb1_ = nullptr;
    QLineEdit* pb2_ = nullptr;
    QLineEdit* pis_ = nullptr;
    QGroupBox* gbGPSSync_ = nullptr;
    LimitSpin* gpsTimeSync_ = nullptr;
    LimitSpin* gpsTcxo_ = nullptr;
    LimitSpin* gpsOcxo_ = nullptr;
    LimitSpin* gpsTimeout_ = nullptr;
    QList<QWidget*> advancedGpsRows_;
    QCheckBox* powerUp_ = nullptr;
    QGroupBox* gbAdvanced_ = nullptr;
    QLineEdit* invalidReplace_ = nullptr;
    LimitRealSpin* pwr100_ = nullptr;
    LimitRealSpin* pwr300_ = nullptr;
    LimitRealSpin* pwr1200_ = nullptr;
    LimitRealSpin* pwr400_ = nullptr;
    QList<QWidget*> goesPowerRow_;
    QList<QWidget*> argosPowerRow_;
    QGroupBox* gbSlash_ = nullptr;
    QCheckBox* slash_ = nullptr;
    QGroupBox* gbTimeZone_ = nullptr;
    LimitSpin* timeZone_ = nullptr;
    QCheckBox* loggerMode_ = nullptr;
    QCheckBox* argos_ = nullptr;
    ChoiceGroup* scdChoice_ = nullptr;
};

} // namespace tavin
