#pragma once
// Small helpers the setting pages build their controls with.

#include "editor/qt/LimitSpin.h"

#include <QGroupBox>
#include <QString>

class QLabel;
class QWidget;

namespace tavin {

// Spin fields with limits of their own (LimitSpin): they wrap on the user's
// steps only and show a value outside their limits as it is.
LimitSpin* IntSpin(const char* name, int minimum, int maximum, const char* hint = nullptr);
LimitRealSpin* RealSpin(const char* name, double minimum, double maximum, const char* hint);
// The same without limits, for a field whose binding row sets them.
LimitSpin* IntSpin(const char* name, const char* hint);
LimitRealSpin* RealSpin(const char* name, const char* hint);
QLabel* Caption(const char* text, QWidget* buddy);

// A group whose caption is greyed keeps its fields as they are; only the
// title is drawn in the disabled colour.
void SetCaptionGreyed(QGroupBox* group, bool greyed);
bool CaptionGreyed(const QGroupBox* group);

} // namespace tavin
