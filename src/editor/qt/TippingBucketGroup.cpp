/*
 * A group box that edits a tipping bucket's roll-over, multiplier and reset interval in a
 * transmitter configuration. Refresh reads one TippingBucketView from RefreshTippingBucketSetup
 * and shows it, with refreshing_ set. Each widget's handler writes back into cfg_ only while that
 * flag is clear, so showing values never writes them back. Choosing a reset interval can change
 * the list and the number row, so that handler refreshes the whole group.
 */
#include "editor/qt/TippingBucketGroup.h"

#include "editor/SensorGridTexts.h"
#include "editor/TippingBucketRules.h"
#include "editor/qt/SensorPageLayout.h"
#include "protocol/XmtrConfig.h"
#include "support/qt/Latin1.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace tavin {

namespace {

// The radio groups: three columns of choices.
constexpr int kChoiceColumns = 3;

} // namespace

TippingBucketGroup::TippingBucketGroup(XmtrConfig& config, const TUtilityControl& utility,
                                       QWidget* parent)
    : QGroupBox("Tipping Bucket Setup", parent), cfg_(config), utility_(utility) {
    setObjectName("gbTippingBucket");
    auto* layout = new QGridLayout(this);

    auto* rollOverLabel = new QLabel("Roll Over", this);
    // Roll-over is limited to 0 to 65535. A larger value read from the configuration is still
    // shown and marked, not clamped.
    rollOver_ = new LimitSpin(this);
    rollOver_->setObjectName("RzSpinTBRollOver");
    rollOver_->SetLimits(0, 65535);
    rollOver_->SetHint(texts::kTBRollOverHint);
    layout->addWidget(rollOverLabel, 0, 0);
    layout->addWidget(rollOver_, 0, 1);
    // Every change the user makes goes straight into the configuration.
    connect(rollOver_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!refreshing_) {
            SetTBRollOver(cfg_, value);
        }
    });

    auto* multiplierBox = new QGroupBox("Multiplier", this);
    multiplierBox->setObjectName("rgTBMultiplier");
    multiplierBox->setToolTip(texts::kTBMultiplierHint);
    auto* multiplierLayout = new QGridLayout(multiplierBox);
    multiplier_ = new QButtonGroup(multiplierBox);
    for (int i = 0; i < kBucketMultiplierCount; ++i) {
        // Buttons are laid out three to a row. The button with index 4, for example, goes to row 1
        // and column 1.
        auto* b = new QRadioButton(kBucketMultiplierTexts[i], multiplierBox);
        multiplier_->addButton(b, i);
        multiplierLayout->addWidget(b, i / kChoiceColumns, i % kChoiceColumns);
    }
    // The id is the multiplier's index in kBucketMultiplierTexts.
    connect(multiplier_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!refreshing_) {
            SetTBMultiplier(cfg_, id);
        }
    });
    layout->addWidget(multiplierBox, 1, 0, 1, 2);

    resetBox_ = new QGroupBox("Reset Interval", this);
    resetBox_->setObjectName("rgTBResetInterval");
    resetBox_->setToolTip(texts::kTBResetHint);
    resetLayout_ = new QGridLayout(resetBox_);
    reset_ = new QButtonGroup(resetBox_);
    connect(reset_, &QButtonGroup::idClicked, this, [this](int id) {
        // The id indexes resetEntries_, so it is checked against that list before use.
        if (refreshing_ || id < 0 || id >= int(resetEntries_.size())) {
            return;
        }
        ChooseTBResetInterval(cfg_, utility_, resetEntries_[id]);
        // A new interval may change the entries, the number's limits, its label or whether it
        // shows at all.
        Refresh();
    });
    layout->addWidget(resetBox_, 2, 0, 1, 2);

    resetNumberLabel_ = new QLabel(this);
    resetNumberLabel_->setObjectName("LblTBResetInterval");
    // Its limits, hint and label are set in Refresh, and only when the view shows the number.
    resetNumber_ = new LimitSpin(this);
    resetNumber_->setObjectName("RzSpinTBResetInterval");
    layout->addWidget(resetNumberLabel_, 3, 0);
    layout->addWidget(resetNumber_, 3, 1);
    connect(resetNumber_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!refreshing_) {
            SetTBResetNumber(cfg_, value);
        }
    });
    Refresh();
}

// The buttons are rebuilt only when the entries change, so an unchanged list keeps its buttons and
// the ids stay indices into resetEntries_.
void TippingBucketGroup::BuildResetList(const std::vector<std::string>& entries) {
    if (entries == resetEntries_) {
        return;
    }
    for (QAbstractButton* b : reset_->buttons()) {
        reset_->removeButton(b);
        // Removed buttons are deleted, which also takes them out of the grid layout.
        delete b;
    }
    resetEntries_ = entries;
    for (int i = 0; i < int(entries.size()); ++i) {
        auto* b = new QRadioButton(Latin1(entries[i]), resetBox_);
        reset_->addButton(b, i);
        resetLayout_->addWidget(b, i / kChoiceColumns, i % kChoiceColumns);
    }
}

void TippingBucketGroup::Refresh() {
    // Set for the whole refresh, so Show and setChecked below do not write to cfg_ through the
    // handlers.
    refreshing_ = true;
    const TippingBucketView v = RefreshTippingBucketSetup(cfg_, utility_);
    rollOver_->Show(v.rollOver);
    multiplier_->button(v.multiplier)->setChecked(true);
    BuildResetList(v.resetEntries);
    reset_->button(v.resetIndex)->setChecked(true);
    resetNumber_->setVisible(v.numberShown);
    resetNumberLabel_->setVisible(v.numberShown);
    if (v.numberShown) {
        // Limits are set before Show, so the value is classed against the new limits and marked
        // when it lies outside them.
        resetNumber_->SetLimits(v.numberMin, v.numberMax);
        resetNumber_->Show(v.numberValue);
        resetNumber_->SetHint(Latin1(v.numberHint));
        resetNumberLabel_->setText(Latin1(v.numberLabel));
    }
    refreshing_ = false;
}

} // namespace tavin
