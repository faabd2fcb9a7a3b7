/*
 * Builds "Enable Sensor Test" and the "Tests" group it reveals. Its buttons become TestCommand
 * signals carrying strings from InternalTestQueries, BucketPresetCommand and
 * InternalSensorTestModeCommand; the group sends nothing itself. Two handlers watch the tick box.
 * toggled reacts to any change: it hides the group and clears "Echo" and "Collection". clicked
 * reacts only to the user: it also sends the mode-off command on an untick and reports
 * TestsEnabledChanged.
 */
#include "editor/qt/InternalSensorTestGroup.h"

#include "editor/InternalSensorTests.h"
#include "editor/SensorGridTexts.h"
#include "editor/qt/SensorPageLayout.h"
#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavin {

InternalSensorTestGroup::InternalSensorTestGroup(QWidget* parent) : QWidget(parent) {
    setObjectName("pnlInternalSensorTests");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    enable_ = new QCheckBox("Enable Sensor Test", this);
    enable_->setObjectName("cbEnableInternalSensorTests");
    enable_->setToolTip(texts::kEnableSensorTestHint);
    layout->addWidget(enable_);

    tests_ = new QGroupBox("Tests", this);
    tests_->setObjectName("gbInternalSensorTests");
    auto* grid = new QGridLayout(tests_);
    int row = 0;
    // Query buttons fill two columns in order: query 0 at (0,0), query 1 at (0,1), query 2 at
    // (1,0).
    for (const InternalTestQuery& q : InternalTestQueries()) {
        auto* b = NamedButton(tests_, q.name, q.caption);
        const QString command = Latin1(q.command);
        connect(b, &QPushButton::clicked, this, [this, command] { emit TestCommand(command); });
        grid->addWidget(b, row / 2, row % 2);
        // The button sending "RBV?" is kept so that SetBatteryShown can hide it.
        if (q.command == "RBV?") {
            battery_ = b;
        }
        ++row;
    }
    // The equation test needs the page's current row, so it leaves as a signal rather than a
    // command.
    auto* equation = NamedButton(tests_, "btnEquationQuery", "Equation Test");
    connect(equation, &QPushButton::clicked, this, &InternalSensorTestGroup::EquationTestRequested);
    grid->addWidget(equation, row / 2, row % 2);
    // Moves to the first free grid row. With 5 queries, the equation button is item 5 at (2,1),
    // and (5+2)/2 = 3. With 4 queries, it sits at (2,0), and (4+2)/2 = 3.
    row = (row + 2) / 2;

    auto* preset = new QSpinBox(tests_);
    preset->setObjectName("RzSpinTBPreset");
    // The preset count can be anything from 0 to 65535.
    preset->setRange(0, 65535);
    auto* set = NamedButton(tests_, "btnTipBucketPreset", "Set", "Preset the Tipping Bucket Count");
    connect(set, &QPushButton::clicked, this,
            [this, preset] { emit TestCommand(Latin1(BucketPresetCommand(preset->value()))); });
    grid->addWidget(preset, row, 0);
    grid->addWidget(set, row, 1);
    ++row;

    echo_ = new QCheckBox("Echo", tests_);
    echo_->setObjectName("cbISTEcho");
    collection_ = new QCheckBox("Collection", tests_);
    collection_->setObjectName("cbISTCollection");
    // These use clicked, not toggled, so only the user's clicks send a mode command; unchecking
    // them in code sends nothing. Either box sends the state of both.
    connect(echo_, &QCheckBox::clicked, this, &InternalSensorTestGroup::SendTestMode);
    connect(collection_, &QCheckBox::clicked, this, &InternalSensorTestGroup::SendTestMode);
    grid->addWidget(echo_, row, 0);
    grid->addWidget(collection_, row, 1);
    ++row;

    memo_ = new QPlainTextEdit(tests_);
    memo_->setObjectName("MemoInternalSensorTest");
    memo_->setReadOnly(true);
    // The memo keeps at most 2000 lines and drops the oldest.
    memo_->setMaximumBlockCount(2000);
    grid->addWidget(memo_, row, 0, 1, 2);
    grid->setRowStretch(row, 1);
    ++row;
    auto* clear = NamedButton(tests_, "BtnClearInternSensMemo", "Clear");
    connect(clear, &QPushButton::clicked, memo_, &QPlainTextEdit::clear);
    grid->addWidget(clear, row, 0);
    layout->addWidget(tests_, 1);
    layout->addStretch(0);

    // Whoever unticks the box (the user, or the window leaving the mode),
    // the group goes and "Echo" and "Collection" follow without a command
    // of their own.
    connect(enable_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            echo_->setChecked(false);
            collection_->setChecked(false);
        }
        ShowTests(on);
        emit TestsShownChanged(on);
    });
    connect(enable_, &QCheckBox::clicked, this, [this](bool on) {
        // clicked comes only from the user, so only a user's untick switches echo and collection
        // off on the transmitter (both false).
        if (!on) {
            emit TestCommand(Latin1(InternalSensorTestModeCommand(false, false)));
        }
        emit TestsEnabledChanged(on);
    });
    // The group stays hidden until the box is ticked.
    ShowTests(false);
}

void InternalSensorTestGroup::ShowTests(bool shown) {
    // The group is disabled as well as hidden.
    tests_->setEnabled(shown);
    tests_->setVisible(shown);
}

void InternalSensorTestGroup::SendTestMode() {
    emit TestCommand(
        Latin1(InternalSensorTestModeCommand(echo_->isChecked(), collection_->isChecked())));
}

void InternalSensorTestGroup::AppendLine(const QString& line) {
    memo_->appendPlainText(line);
}

void InternalSensorTestGroup::SetBatteryShown(bool shown) {
    if (battery_) {
        battery_->setVisible(shown);
    }
}

bool InternalSensorTestGroup::TestsEnabled() const {
    return enable_->isChecked();
}

void InternalSensorTestGroup::Untick() {
    // setChecked fires toggled but not clicked, so the group hides and TestsShownChanged goes out,
    // but no command is sent.
    enable_->setChecked(false);
}

void InternalSensorTestGroup::UncheckQuietly() {
    // With signals blocked, neither handler runs, so the group is hidden by hand and
    // TestsShownChanged is not emitted. The earlier blocking state is restored afterwards.
    const bool blocked = enable_->blockSignals(true);
    enable_->setChecked(false);
    enable_->blockSignals(blocked);
    echo_->setChecked(false);
    collection_->setChecked(false);
    ShowTests(false);
}

} // namespace tavin
