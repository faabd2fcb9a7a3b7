/*
 * Builds the transmitter setup page: a timed and a random transmission group, each with a
 * checkbox, number and text fields, radio choice groups and an operation-flag list, bound through
 * FieldBindings tables to a working copy of the configuration record. Reactions to the checkboxes,
 * bit rates and data sources call rule functions (TimedBitRateReaction, TabTxSetupView, the data
 * source effects) and apply their enabling, limits and page visibility. Field changes are written
 * back into the record, but only while no Showing guard is alive, so values a reaction loads are
 * written once, after the outermost guard ends. ArrangeForMode swaps the layout between the normal
 * and ARGOS modes, storing the random fields under the mode they were shown for before loading the
 * new one.
 */
#include "editor/qt/TxSetupPage.h"

#include "editor/BufferSourceRules.h"
#include "editor/qt/ChoiceGroup.h"
#include "editor/qt/PageWidgets.h"
#include "files/PrefsApplyRules.h"
#include "protocol/GlbIni.h"
#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace tavin {

namespace {

// Tooltips for the interval field: SetIntervalDays picks the first with the four-part mask and the
// second with the three-part one.
constexpr char kIntervalDaysHint[] = "Enter Tx Interval (dd:hh:mm:ss)";
constexpr char kIntervalHint[] = "Enter Tx Interval (hh:mm:ss)";

// One checkable item per name, added in order, so item index i is flag i; SetFlagSelectable and
// TimedDataSourceReaction reach flags by that index.
QListWidget* FlagList(const char* name, const char* hint,
                      const std::array<const char*, kOpFlagCount>& names) {
    auto* list = Named(new QListWidget, name);
    list->setToolTip(hint);
    for (const char* flag : names) {
        auto* item = new QListWidgetItem(flag, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->setMinimumWidth(320);
    // The height is capped at 8 * 19 + 6 = 158 pixels, whatever the number of names.
    list->setMaximumHeight(8 * 19 + 6);
    return list;
}

// flag is an item index below kOpFlagCount; an unselectable item loses both the enabled and
// checkable flags but keeps whatever check state it had.
void SetFlagSelectable(QListWidget* list, int flag, bool selectable) {
    QListWidgetItem* item = list->item(flag);
    item->setFlags(selectable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
}

// A number field as its description gives it.
template <typename Fields> LimitSpin* SpinOf(const TxSpinField<Fields>& field) {
    // Only the name and tooltip come from the description here; the field's limits are given to
    // the binding table by BindSpin.
    return IntSpin(field.Name, HintOf(field).c_str());
}

// Registers the spin with the member it shows and its limits, so the table's Show and Read go
// through this field.
template <typename Fields>
void BindSpin(FieldBindings<Fields>& table, LimitSpin* spin, const TxSpinField<Fields>& field) {
    table.Spin(spin, field.Of, field.Limits);
}

// Shared by both groups for their caption-and-field columns, with 4 pixels between rows.
QGridLayout* FieldGrid() {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    return grid;
}

} // namespace

// The widgets are built before they are laid out, and Bind runs before Connect because Connect's
// last step hooks the binding tables' change notices.
TxSetupPage::TxSetupPage(XmtrConfig& cfg, TGlbIni& ini, TxSetupPageHost host, QWidget* parent)
    : QWidget(parent), cfg_(cfg), ini_(ini), host_(std::move(host)) {
    setObjectName("TxSetupPage");
    auto* layout = new QVBoxLayout(this);
    BuildTimed();
    BuildRandom();
    layout->addWidget(cbTimed_);
    layout->addWidget(gbTimed_);
    layout->addWidget(cbRandom_);
    layout->addWidget(gbRandom_);
    layout->addStretch(1);
    Bind();
    Connect();
    // When the page is made, preamble, data orders and the random
    // interleaver wait for the reactions to enable them.
    timedPreamble_->setEnabled(false);
    timedOrder_->setEnabled(false);
    randomOrder_->setEnabled(false);
    randomInterleaver_->setEnabled(false);
    // Sets the three-part mask and its hint; the text itself is only rewritten if allowDays_ was
    // true and the timed transmission is enabled.
    SetIntervalDays(false);
}

void TxSetupPage::BuildTimed() {
    cbTimed_ = Named(new QCheckBox("Enable Self Timed Transmissions"), "cbTimed");
    cbTimed_->setToolTip("Check To Enable Timed Transmissions");
    gbTimed_ = Named(new QGroupBox("Timed Transmission Setup"), "gbTimedSetup");

    timedChannel_ = SpinOf(kTimedChannelField);
    timedInterval_ = Named(new QLineEdit, "TimedTxInterval");
    timedFirstTx_ = Named(new QLineEdit, "TimedFirstTx");
    // Each 9 in the mask asks for a digit, so the field takes three pairs of digits between
    // colons, such as 06:30:00.
    timedFirstTx_->setInputMask("99:99:99");
    timedFirstTx_->setToolTip("Enter Time of First Transmission (hh:mm:ss)");
    timedWindow_ = SpinOf(kTimedWindowField);
    auto* fields = FieldGrid();
    fields->addWidget(Caption(kTimedChannelField.Caption, timedChannel_), 0, 0);
    // The channel and the first transmission are station values: while a
    // template is configured they move to the start page and come back here.
    auto slot = [](const char* name, QWidget* field) {
        auto* home = Named(new QWidget, name);
        auto* l = new QHBoxLayout(home);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(field);
        return home;
    };
    fields->addWidget(slot("RzTimedChannelHome", timedChannel_), 0, 1);
    // These fields move between their caption here and one on the start
    // page, so a screen reader learns their names from the fields themselves.
    timedChannel_->setAccessibleName("Timed Channel");
    timedFirstTx_->setAccessibleName("First Transmission");
    fields->addWidget(Caption("Tx Interval", timedInterval_), 1, 0);
    fields->addWidget(timedInterval_, 1, 1);
    fields->addWidget(Caption("First Transmission", timedFirstTx_), 2, 0);
    fields->addWidget(slot("TimedFirstTxHome", timedFirstTx_), 2, 1);
    fields->addWidget(Caption(kTimedWindowField.Caption, timedWindow_), 3, 0);
    fields->addWidget(timedWindow_, 3, 1);
    // Row 4 is empty and takes any spare height, keeping the four field rows at the top.
    fields->setRowStretch(4, 1);

    // The index a ChoiceGroup reports is the position in this list; the bit-rate reactions receive
    // that index, not the rate itself.
    timedBitRate_ = new ChoiceGroup("rgTimedBitRate", "Bit Rate (BPS)", {"100", "300", "1200"});
    timedBitRate_->setToolTip("Transmission Bit Rate");
    // Index 1 is Long, which rgTimedBitRateClick selects by that index.
    timedPreamble_ = new ChoiceGroup("rgTimedPreamble", "Preamble", {"Short", "Long"});
    timedPreamble_->setToolTip("Preamble - Valid for 100 BPS");
    timedInterleaver_ =
        new ChoiceGroup("rgTimedInterleaver", "Interleaver", {"None", "Short", "Long"});
    timedInterleaver_->setToolTip("Interleaver - Valid For 300 and 1200 BPS");
    timedFormat_ =
        new ChoiceGroup("rgTimedDataFormat", "Data Format", {"ASCII", "Pseudo", "Binary"});
    timedFormat_->setToolTip("Select Format of Data for Transmission");
    timedSource_ = new ChoiceGroup("rgTimedDataSelect", "Data Source", {"RS-232", "Sensor"});
    timedSource_->setToolTip("Select Data Source for Timed Buffer");
    timedOrder_ = new ChoiceGroup("rgTimedDataOrder", "Data Order", {"Newest", "Oldest"});
    timedOrder_->setToolTip("Select Transmit Data Order");
    // Items 6 and 7 of this list are the ones TimedDataSourceReaction enables or clears.
    timedFlags_ = FlagList("TimedOpFlags", "Select Timed Operational Flags", kTimedOpFlagNames);

    auto* choices = new QGridLayout;
    choices->addWidget(timedBitRate_, 0, 0);
    choices->addWidget(timedPreamble_, 0, 1);
    choices->addWidget(timedInterleaver_, 0, 2);
    choices->addWidget(timedFormat_, 1, 0);
    choices->addWidget(timedSource_, 1, 1);
    choices->addWidget(timedOrder_, 1, 2);

    auto* flags = new QVBoxLayout;
    flags->addWidget(Caption("Operation Flags", timedFlags_));
    flags->addWidget(timedFlags_);
    flags->addStretch(1);

    // The flag column gets stretch 1, so extra width goes to the flag list.
    auto* row = new QHBoxLayout(gbTimed_);
    row->addLayout(fields);
    row->addLayout(choices);
    row->addLayout(flags, 1);
}

void TxSetupPage::BuildRandom() {
    cbRandom_ = Named(new QCheckBox("Enable Random Transmissions"), "cbRandom");
    cbRandom_->setToolTip("Check To Enable Random Transmissions");
    gbRandom_ = Named(new QGroupBox("Random Transmission Setup"), "gbRandomSetup");

    randomChannel_ = SpinOf(kRandomChannelField);
    // The ARGOS channel is a text field with a trailing button; it stays hidden until
    // ArrangeForMode shows it.
    argosChannel_ = Named(new QLineEdit, "btnedtARGOS_SCD_Chan");
    QAction* select = argosChannel_->addAction(
        argosChannel_->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
        QLineEdit::TrailingPosition);
    select->setObjectName("btnedtARGOS_SCD_ChanButton");
    select->setToolTip("Select Channel");
    // Without a host callback the button does nothing; an empty result leaves the text as it was.
    // setText fires textChanged, which marks the random record modified.
    connect(select, &QAction::triggered, this, [this] {
        if (!host_.SelectArgosChannel) {
            return;
        }
        if (auto channel = host_.SelectArgosChannel(Latin1(argosChannel_->text()))) {
            argosChannel_->setText(Latin1(*channel));
        }
    });
    argosChannel_->hide();
    randomInterval_ = SpinOf(kRandomIntervalField);
    randomPercent_ = SpinOf(kRandomPercentField);
    randomRepeat_ = SpinOf(kRandomRepeatField);

    auto* fields = FieldGrid();
    randomChannelLabel_ = Caption(kRandomChannelField.Caption, randomChannel_);
    fields->addWidget(randomChannelLabel_, 0, 0);
    auto* home = Named(new QWidget, "RzRandomChannelHome");
    auto* homeLayout = new QHBoxLayout(home);
    homeLayout->setContentsMargins(0, 0, 0, 0);
    homeLayout->addWidget(randomChannel_);
    randomChannel_->setAccessibleName("Random Channel");
    // The ARGOS channel text takes the place of the channel spin.
    homeLayout->addWidget(argosChannel_);
    fields->addWidget(home, 0, 1);
    fields->addWidget(Caption(kRandomIntervalField.Caption, randomInterval_), 1, 0);
    fields->addWidget(randomInterval_, 1, 1);
    fields->addWidget(Caption(kRandomPercentField.Caption, randomPercent_), 2, 0);
    fields->addWidget(randomPercent_, 2, 1);
    fields->addWidget(Caption(kRandomRepeatField.Caption, randomRepeat_), 3, 0);
    fields->addWidget(randomRepeat_, 3, 1);
    fields->setRowStretch(4, 1);

    randomBitRate_ = new ChoiceGroup("rgRandomBitRate", "Bit Rate (BPS)", {"100", "300", "1200"});
    randomBitRate_->setToolTip("Transmission Bit Rate");
    randomInterleaver_ =
        new ChoiceGroup("rgRandomInterleaver", "Interleaver", {"None", "Short", "Long"});
    randomInterleaver_->setToolTip("Interleaver Valid For 300 & 1200 BPS");
    randomFormat_ =
        new ChoiceGroup("gbRandomDataFormat", "Data Format", {"ASCII", "Pseudo", "Binary"});
    // The format buttons get their own object names; ShowRandomDataFormat and
    // RefreshRandomDataFormat address them by index 0 to 2.
    randomFormat_->Button(0)->setObjectName("rbRandomFmtASCII");
    randomFormat_->Button(1)->setObjectName("rbRandomFmtPseudo");
    randomFormat_->Button(2)->setObjectName("rbRandomFmtBinary");
    randomSource_ = new ChoiceGroup("rgRandomDataSelect", "Data Source", {"RS-232", "Sensor"});
    randomSource_->setToolTip("Select Data Source for Random Buffer");
    randomOrder_ = new ChoiceGroup("rgRandomDataOrder", "Data Order", {"Newest", "Oldest"});
    randomOrder_->setToolTip("Select Transmit Data Order");
    randomFlags_ = FlagList("RandomOpFlags", "Select Random Operational Flags", kRandomOpFlagNames);
    // Which random flags can be chosen is fixed here, once; no reaction on this page changes it
    // later.
    for (int i = 0; i < kOpFlagCount; ++i) {
        SetFlagSelectable(randomFlags_, i, RandomOpFlagSelectable(i));
    }

    // Five groups in a two-by-three grid, leaving row 1, column 2 empty.
    auto* choices = new QGridLayout;
    choices->addWidget(randomBitRate_, 0, 0);
    choices->addWidget(randomInterleaver_, 0, 1);
    choices->addWidget(randomFormat_, 0, 2);
    choices->addWidget(randomSource_, 1, 0);
    choices->addWidget(randomOrder_, 1, 1);

    auto* flags = new QVBoxLayout;
    flags->addWidget(Caption("Operation Flags", randomFlags_));
    flags->addWidget(randomFlags_);
    flags->addStretch(1);

    auto* row = new QHBoxLayout(gbRandom_);
    row->addLayout(fields);
    row->addLayout(choices);
    row->addLayout(flags, 1);
}

void TxSetupPage::Bind() {
    // Each field, the working copy's value it shows and its limits when the
    // page is made; the reactions move the limits with the bit rate and the
    // mode.
    BindSpin(timedFields_, timedChannel_, kTimedChannelField);
    BindSpin(timedFields_, timedWindow_, kTimedWindowField);
    // The interval and first transmission are bound as text; LoadTimedTxFields decides the
    // interval's form from allowDays_.
    timedFields_.Text(timedInterval_, &TimedTxFields::Interval);
    timedFields_.Text(timedFirstTx_, &TimedTxFields::FirstTx);
    timedFields_.Choice(timedBitRate_, &TimedTxFields::BitRate);
    timedFields_.Choice(timedPreamble_, &TimedTxFields::Preamble);
    timedFields_.Choice(timedInterleaver_, &TimedTxFields::Interleaver);
    timedFields_.Choice(timedFormat_, &TimedTxFields::DataFormat);
    timedFields_.Choice(timedSource_, &TimedTxFields::DataSource);
    timedFields_.Choice(timedOrder_, &TimedTxFields::DataOrder);
    timedFields_.Flags(timedFlags_, &TimedTxFields::OpFlags);

    BindSpin(randomFields_, randomChannel_, kRandomChannelField);
    randomFields_.Text(argosChannel_, &RandomTxFields::ArgosChannel);
    BindSpin(randomFields_, randomInterval_, kRandomIntervalField);
    BindSpin(randomFields_, randomPercent_, kRandomPercentField);
    BindSpin(randomFields_, randomRepeat_, kRandomRepeatField);
    randomFields_.Choice(randomBitRate_, &RandomTxFields::BitRate);
    randomFields_.Choice(randomInterleaver_, &RandomTxFields::Interleaver);
    randomFields_.Choice(randomFormat_, &RandomTxFields::DataFormat);
    randomFields_.Choice(randomSource_, &RandomTxFields::DataSource);
    randomFields_.Choice(randomOrder_, &RandomTxFields::DataOrder);
    randomFields_.Flags(randomFlags_, &RandomTxFields::OpFlags);
}

void TxSetupPage::Connect() {
    // toggled fires for setChecked from code as well as for clicks, which SetTimedChecked and
    // SetRandomChecked rely on.
    connect(cbTimed_, &QCheckBox::toggled, this, [this] { cbTimedClick(); });
    connect(cbRandom_, &QCheckBox::toggled, this, [this] { cbRandomClick(); });

    // Whatever selects a rate, the channel's limits follow it; only the
    // user's pick lowers the channel or sets the preamble.
    connect(timedBitRate_, &ChoiceGroup::chosen, this, [this] { rgTimedBitRateClick(false); });
    connect(timedBitRate_, &ChoiceGroup::picked, this, [this] { rgTimedBitRateClick(true); });
    // valueChanged also fires when FollowBitRate lowers the channel, so the preamble's enabling is
    // checked again after that.
    connect(timedChannel_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { RzTimedParamChange(); });
    connect(timedWindow_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { RzTimedParamChange(); });
    // textEdited fires only for user edits, so SetIntervalDays and ApplyIntervalPreference
    // rewriting the interval do not mark the record modified.
    connect(timedInterval_, &QLineEdit::textEdited, this, [this] { TimedChanged(); });
    connect(timedFirstTx_, &QLineEdit::textEdited, this, [this] { TimedChanged(); });
    for (ChoiceGroup* g : {timedPreamble_, timedInterleaver_, timedOrder_}) {
        connect(g, &ChoiceGroup::chosen, this, [this] { TimedChanged(); });
    }
    connect(timedFormat_, &ChoiceGroup::chosen, this, [this](int format) {
        // Like the random one, the choice writes the record at once: the
        // buffer grids follow the record's format.
        cfg_.TimedTx.DataFormat = static_cast<std::uint8_t>(format);
        emit timedDataFormatChanged(format);
        TimedChanged();
    });
    // A selection made in code runs the reaction without clearing flags; a user pick runs it again
    // with true, which unchecks flags 6 and 7 when they become unavailable.
    connect(timedSource_, &ChoiceGroup::chosen, this, [this] {
        TimedDataSourceReaction(false);
        TimedChanged();
    });
    connect(timedSource_, &ChoiceGroup::picked, this, [this] { TimedDataSourceReaction(true); });
    connect(timedFlags_, &QListWidget::itemChanged, this, [this] { TimedChanged(); });

    connect(randomBitRate_, &ChoiceGroup::chosen, this, [this] { rgRandomBitRateClick(false); });
    connect(randomBitRate_, &ChoiceGroup::picked, this, [this] { rgRandomBitRateClick(true); });
    // valueChanged fires for values set in code too, so loading or limiting these spins also marks
    // the random record modified.
    for (LimitSpin* spin : {randomChannel_, randomInterval_, randomPercent_, randomRepeat_}) {
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this] { RandomChanged(); });
    }
    connect(argosChannel_, &QLineEdit::textChanged, this, [this] { RandomChanged(); });
    // The chosen handler marks nothing itself; only the user's pick refreshes the formats and
    // marks the record modified.
    connect(randomSource_, &ChoiceGroup::chosen, this, [this] { RandomDataSourceReaction(false); });
    connect(randomSource_, &ChoiceGroup::picked, this, [this] { RandomDataSourceReaction(true); });
    connect(randomFormat_, &ChoiceGroup::chosen, this, [this](int format) {
        // The format buttons write the record at once.
        cfg_.RandomTx.DataFormat = static_cast<std::uint8_t>(format);
        emit randomDataFormatChanged(format);
        RandomChanged();
    });

    // Every change of a field, the user's or a reaction's, goes into the
    // record at once, after the reactions above have run.
    timedFields_.OnChange(this, [this] { WriteTimed(); });
    randomFields_.OnChange(this, [this] { WriteRandom(); });
}

// The mode comes from the record; arrangedArgos_ holds the mode the layout is in, and the two can
// differ until ArrangeForMode runs.
bool TxSetupPage::ArgosMode() const {
    return cfg_.RandomTx.ArgosEnabled;
}

// Only sets the flag; nothing on this page clears it.
void TxSetupPage::TimedChanged() {
    cfg_.TimedTx.Modified = true;
}

void TxSetupPage::RandomChanged() {
    cfg_.RandomTx.Modified = true;
}

// Guards nest: in cbTimedClick the count goes to 1, LoadTimedTxFields raises it to 2 and
// ShowTimedFields to 3; writes wait until it is back to 0.
TxSetupPage::Showing::Showing(TxSetupPage& page) : page_(page) {
    ++page_.showing_;
}

// What the fields hold once they are shown is what the record holds: a field
// a reaction set while they were shown goes in as if it had been typed.
TxSetupPage::Showing::~Showing() {
    // Both groups are written even if only one was shown; WriteTimed and WriteRandom each check
    // their own conditions.
    if (--page_.showing_ == 0) {
        page_.WriteTimed();
        page_.WriteRandom();
    }
}

// timedShown_ is set by RememberTimedShown and reset when the timed transmission is turned off or
// the fields are detached.
void TxSetupPage::WriteTimed() {
    // Fields that never showed the record (it is off, or they are blank)
    // have nothing of it to write.
    if (showing_ == 0 && timedShown_) {
        StoreTimedTxFields();
    }
}

void TxSetupPage::WriteRandom() {
    // Fields still laid out for the other mode wait for ArrangeForMode,
    // which stores them in that mode's part of the record.
    if (showing_ == 0 && randomShown_ && arrangedArgos_ == ArgosMode()) {
        StoreRandomTxFields();
    }
}

// setChecked emits toggled only on a change, so when the box already matches, force is the only
// way to rerun the reaction.
void TxSetupPage::SetTimedChecked(bool on, bool force) {
    if (cbTimed_->isChecked() != on) {
        cbTimed_->setChecked(on); // runs the reaction
    } else if (force) {
        cbTimedClick();
    }
}

void TxSetupPage::SetRandomChecked(bool on, bool force) {
    if (cbRandom_->isChecked() != on) {
        cbRandom_->setChecked(on);
    } else if (force) {
        cbRandomClick();
    }
}

// detached_ is cleared only after the reactions: their own writes are skipped while detached, then
// the two writes below store the freshly loaded fields.
void TxSetupPage::FollowModel(bool force) {
    SetTimedChecked(cfg_.TimedEnabled, force);
    SetRandomChecked(cfg_.RandomEnabled, force);
    if (force) {
        detached_ = false;
        WriteTimed();
        WriteRandom();
    }
}

// While detached, StoreTimedTxFields and StoreRandomFieldsAs return at once, and the reset shown
// copies also stop WriteTimed and WriteRandom.
void TxSetupPage::DetachFields() {
    detached_ = true;
    timedShown_.reset();
    randomShown_.reset();
}

// Turning on: the channel is raised to at least 1 before loading, so the field shows a usable
// channel; then the rate reaction sets the channel's maximum and the source reaction the order and
// flags.
void TxSetupPage::cbTimedClick() {
    const Showing showing(*this);
    const bool on = cbTimed_->isChecked();
    cfg_.TimedEnabled = on;
    gbTimed_->setEnabled(on);
    if (on) {
        if (cfg_.TimedTx.Channel < 1) {
            cfg_.TimedTx.Channel = 1;
        }
        timedChannel_->SetLimitMinimum(kTimedChannelLimits.Min);
        TabTxSetupEnter();
        LoadTimedTxFields();
        rgTimedBitRateClick(false);
        TimedDataSourceReaction(false);
    } else {
        cfg_.TimedTx.Channel = 0;
        SetCaptionGreyed(gbTimed_, true);
        timedChannel_->SetLimitMinimum(kTimedChannelLimits.Min);
        // The shown copy is reset before blanking, so WriteTimed skips the blank fields and the
        // record keeps the zero channel set above.
        timedShown_.reset();
        BlankTimedTxFields();
    }
    TimedChanged();
}

// Turning on raises a channel of 0 or below to 1 before the fields are loaded; turning off zeroes
// it, hides the trigger page and blanks the fields.
void TxSetupPage::cbRandomClick() {
    const Showing showing(*this);
    const bool on = cbRandom_->isChecked();
    cfg_.RandomEnabled = on;
    gbRandom_->setEnabled(on);
    if (on) {
        if (cfg_.RandomTx.Channel <= 0) {
            cfg_.RandomTx.Channel = 1;
        }
        randomChannel_->SetLimitMinimum(RandomChannelMinimum(true));
        TabTxSetupEnter();
        LoadRandomTxFields();
        rgRandomBitRateClick(false);
        RandomDataSourceReaction(false);
    } else {
        // clear fires textChanged, so turning off also marks the random record modified.
        argosChannel_->clear();
        cfg_.RandomTx.Channel = 0;
        randomChannel_->SetLimitMinimum(RandomChannelMinimum(false));
        // As in the timed reaction, the shown copy goes before blanking, so the blank fields are
        // never written.
        randomShown_.reset();
        if (host_.SetPageShown) {
            host_.SetPageShown(MainPage::RandomTrigger, false);
        }
        SetCaptionGreyed(gbRandom_, true);
        BlankRandomTxFields();
    }
    // This runs in both branches, after the rate and source reactions, so its enabling of the
    // random controls is the last one applied.
    TabTxSetupEnter();
}

// Host inputs, or defaults without a host, with the enabled flags and mode always taken from the
// record; when the view says not to adapt the random group, only the captions change.
void TxSetupPage::TabTxSetupEnter() {
    TxSetupInputs in = host_.Inputs ? host_.Inputs() : TxSetupInputs{};
    in.TimedEnabled = cfg_.TimedEnabled;
    in.RandomEnabled = cfg_.RandomEnabled;
    in.ArgosMode = ArgosMode();
    const TxSetupView v = TabTxSetupView(in);
    SetCaptionGreyed(gbTimed_, v.TimedCaptionGreyed);
    SetCaptionGreyed(gbRandom_, v.RandomCaptionGreyed);
    if (!v.AdaptRandom) {
        return;
    }
    RefreshRandomDataFormat();
    randomPercent_->setEnabled(v.PercentEnabled);
    // A fixed percent of 0 or more replaces the shown value, but a blank percent field stays
    // blank.
    if (v.FixedPercent >= 0 && !randomPercent_->Blank()) {
        randomPercent_->Show(v.FixedPercent);
    }
    randomInterval_->SetLimits(v.IntervalMin, v.IntervalMax);
    randomBitRate_->setEnabled(v.BitRateEnabled);
    // The interleaver also follows the bit rate, as its reaction set it.
    randomInterleaver_->setEnabled(v.BitRateEnabled &&
                                   RandomInterleaverEnabled(randomBitRate_->Selected()));
    randomFormat_->setEnabled(v.DataFormatEnabled);
    // The signal blockers stop the bit-rate reaction from running while both choices are cleared.
    if (v.ClearRateChoices) {
        const QSignalBlocker a(randomBitRate_);
        const QSignalBlocker b(randomInterleaver_);
        randomBitRate_->Select(kNoChoice);
        randomInterleaver_->Select(kNoChoice);
    }
}

// The channel's limits follow any selected rate; only the user's pick says
// so in a box and lowers a channel above the new limit.
void TxSetupPage::FollowBitRate(const BitRateReaction& r, LimitSpin* channel, bool fromUser) {
    // The lowered channel is set before the new maximum, so both changes reach the spin in that
    // order.
    if (fromUser) {
        if (!r.Message.empty() && host_.ShowInfoBox) {
            host_.ShowInfoBox(r.Message);
        }
        if (r.Channel != channel->value()) {
            channel->setValue(r.Channel);
        }
    }
    channel->SetLimitMaximum(r.MaxChannel);
}

// The record is marked modified even with no rate selected; then the preamble and interleaver keep
// their enabling.
void TxSetupPage::rgTimedBitRateClick(bool fromUser) {
    TimedChanged();
    const int rate = timedBitRate_->Selected();
    if (rate == kNoChoice) {
        return;
    }
    const BitRateReaction r = TimedBitRateReaction(rate, timedChannel_->value());
    FollowBitRate(r, timedChannel_, fromUser);
    timedPreamble_->setEnabled(r.PreambleEnabled);
    // Long is forced only by the user's pick, so a record loaded with Short keeps it.
    if (r.PreambleLong && fromUser) {
        timedPreamble_->Select(1);
    }
    timedInterleaver_->setEnabled(r.InterleaverEnabled);
}

// Unlike the timed reaction, this marks the record modified after the reaction.
void TxSetupPage::rgRandomBitRateClick(bool fromUser) {
    const int rate = randomBitRate_->Selected();
    if (rate != kNoChoice) {
        const BitRateReaction r = RandomBitRateReaction(rate, randomChannel_->value());
        FollowBitRate(r, randomChannel_, fromUser);
        randomInterleaver_->setEnabled(r.InterleaverEnabled);
    }
    RandomChanged();
}

void TxSetupPage::RzTimedParamChange() {
    // The preamble keeps its selection; only whether it can be chosen follows.
    timedPreamble_->setEnabled(
        TimedPreambleEnabled(timedBitRate_->Selected(), timedChannel_->value()));
    TimedChanged();
}

void TxSetupPage::TimedDataSourceReaction(bool fromUser) {
    // When flags 6 and 7 become unavailable, a selection made in code leaves their checks as
    // loaded, shown but unselectable; only the user's pick unchecks them.
    const DataSourceEffects e = TimedDataSourceEffects(ini_, timedSource_->Selected());
    timedOrder_->setEnabled(e.DataOrderEnabled);
    for (int flag : {6, 7}) {
        QListWidgetItem* item = timedFlags_->item(flag);
        if (!e.OpFlags67Enabled && fromUser) {
            item->setCheckState(Qt::Unchecked);
        }
        item->setFlags(e.OpFlags67Enabled ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
                                          : Qt::NoItemFlags);
    }
    // The buffer page is only ever shown here, never hidden.
    if (e.ShowBufferPage && host_.SetPageShown) {
        host_.SetPageShown(MainPage::TimedDataFormat, true);
    }
}

// The trigger page follows the effects both ways; the buffer page is only shown.
void TxSetupPage::RandomDataSourceReaction(bool reportChange) {
    const DataSourceEffects e = RandomDataSourceEffects(ini_, randomSource_->Selected());
    randomOrder_->setEnabled(e.DataOrderEnabled);
    if (host_.SetPageShown) {
        if (e.ShowBufferPage) {
            host_.SetPageShown(MainPage::RandomDataFormat, true);
        }
        host_.SetPageShown(MainPage::RandomTrigger, e.ShowTriggerPage);
    }
    if (reportChange) {
        RefreshRandomDataFormat(true);
        RandomChanged();
    }
}

void TxSetupPage::RefreshRandomDataFormat(bool apply) {
    // With no source selected, the record's own source decides which formats are allowed.
    int source = randomSource_->Selected();
    if (source == kNoChoice) {
        source = cfg_.RandomTx.DataSource;
    }
    const RandomFormatButtons b = RandomDataFormatButtons(cfg_, source, ArgosMode(), apply);
    randomFormat_->Button(0)->setEnabled(b.AsciiEnabled);
    randomFormat_->Button(1)->setEnabled(b.PseudoEnabled);
    randomFormat_->Button(2)->setEnabled(b.BinaryEnabled);
    // The format is selected again only when it differs from the one already selected.
    if (b.Checked != randomFormat_->Selected()) {
        randomFormat_->Select(b.Checked);
    }
}

// Sets the buttons without signals, so no format handler writes the record; with auto-exclusion
// off a button can be unchecked, so a Checked value outside 0 to 2 leaves all three unchecked.
void TxSetupPage::ShowRandomDataFormat(const RandomFormatButtons& b) {
    const bool enabled[3] = {b.AsciiEnabled, b.PseudoEnabled, b.BinaryEnabled};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* button = randomFormat_->Button(i);
        button->setEnabled(enabled[i]);
        const bool blocked = button->blockSignals(true);
        button->setAutoExclusive(false);
        button->setChecked(b.Checked == i);
        button->setAutoExclusive(true);
        // blockSignals returns the previous state, which is put back instead of simply unblocking.
        button->blockSignals(blocked);
    }
}

// Reads what the widgets hold now, not the record.
TimedTxFields TxSetupPage::TimedFields() const {
    return timedFields_.Read();
}

RandomTxFields TxSetupPage::RandomFields() const {
    return randomFields_.Read();
}

// A blank working copy (the transmission is off) shows empty fields.
void TxSetupPage::ShowTimedFields(const TimedTxFields& f) {
    const Showing showing(*this);
    timedFields_.Show(f);
}

void TxSetupPage::ShowRandomFields(const RandomTxFields& f) {
    const Showing showing(*this);
    randomFields_.Show(f);
}

void TxSetupPage::LoadTimedTxFields() {
    const Showing showing(*this);
    // The channel's maximum is the bit rate's, set by its reaction next.
    timedChannel_->SetLimitMaximum(kMaxChannel);
    ShowTimedFields(tavin::LoadTimedTxFields(cfg_.TimedTx, allowDays_));
    // Taken after the fields are shown: the shown values and the record as loaded are what
    // StoreTimedTxFields later compares against.
    RememberTimedShown();
}

// Stores all fields, then, if they were shown from the record, passes the current values, the
// values as shown and the record as loaded to KeepUneditedTimed, which has the last say on cfg_.
void TxSetupPage::StoreTimedTxFields() {
    if (detached_) {
        return;
    }
    const TimedTxFields now = TimedFields();
    tavin::StoreTimedTxFields(now, cfg_);
    if (timedShown_) {
        KeepUneditedTimed(now, *timedShown_, timedLoaded_, cfg_);
    }
}

void TxSetupPage::RememberTimedShown() {
    timedShown_ = TimedFields();
    timedLoaded_ = cfg_.TimedTx;
}

void TxSetupPage::RememberRandomShown() {
    randomShown_ = RandomFields();
    randomLoaded_ = cfg_.RandomTx;
    // The mode is kept too, because the shown copy only applies to a store in that mode.
    randomShownArgos_ = ArgosMode();
}

void TxSetupPage::BlankTimedTxFields() {
    ShowTimedFields(tavin::BlankTimedTxFields());
}

void TxSetupPage::LoadRandomTxFields() {
    const Showing showing(*this);
    // Channel maximum and this mode's interval limits are set before the values are shown, so the
    // loaded values meet this mode's limits.
    randomChannel_->SetLimitMaximum(kMaxChannel);
    const IntervalLimits interval = RandomIntervalLimits(ArgosMode());
    randomInterval_->SetLimits(interval.Min, interval.Max);
    ShowRandomFields(tavin::LoadRandomTxFields(cfg_.RandomTx, ArgosMode()));
    RefreshRandomDataFormat();
    RememberRandomShown();
}

void TxSetupPage::StoreRandomTxFields() {
    StoreRandomFieldsAs(ArgosMode());
}

// The mode is a parameter so ArrangeForMode can store the fields under the mode they were shown
// for.
void TxSetupPage::StoreRandomFieldsAs(bool argosMode) {
    if (detached_) {
        return;
    }
    const RandomTxFields now = RandomFields();
    tavin::StoreRandomTxFields(now, cfg_, argosMode);
    // Fields laid out for the other mode were shown from other values.
    if (randomShown_ && randomShownArgos_ == argosMode) {
        KeepUneditedRandom(now, *randomShown_, randomLoaded_, cfg_, argosMode);
    }
}

void TxSetupPage::BlankRandomTxFields() {
    // The blank copy is built from the current fields, so tavin::BlankRandomTxFields receives what
    // is shown now.
    ShowRandomFields(tavin::BlankRandomTxFields(RandomFields()));
}

// The mask and text follow the preference; the hint from form then replaces the one
// SetIntervalDays set.
void TxSetupPage::ApplyIntervalPreference(bool allowDays) {
    const TimedIntervalForm form = TimedIntervalForPrefs(allowDays, Latin1(timedInterval_->text()));
    SetIntervalDays(form.withDays);
    timedInterval_->setText(Latin1(form.text));
    timedInterval_->setToolTip(form.hint);
}

void TxSetupPage::EnableChannels(bool timed, bool random) {
    timedChannel_->setEnabled(timed);
    randomChannel_->setEnabled(random);
}

void TxSetupPage::EnableFirstTx(bool enabled) {
    timedFirstTx_->setEnabled(enabled);
}

void TxSetupPage::SetIntervalDays(bool allow) {
    // The interval shown keeps its value across the change of mask.
    const std::string shown = Latin1(timedInterval_->text());
    const bool changed = allow != allowDays_;
    allowDays_ = allow;
    timedInterval_->setInputMask(allow ? "99:99:99:99" : "99:99:99");
    timedInterval_->setToolTip(allow ? kIntervalDaysHint : kIntervalHint);
    // Only a real change of mode rewrites the text, and only while the timed transmission is on,
    // so a blank field stays blank.
    if (changed && cfg_.TimedEnabled) {
        timedInterval_->setText(Latin1(IntervalFieldText(IntervalFromField(shown), allow)));
    }
}

void TxSetupPage::ArrangeForMode(bool argosMode) {
    // In the ARGOS modes the random setup moves up into the timed one's place.
    cbTimed_->setVisible(!argosMode);
    gbTimed_->setVisible(!argosMode);
    argosChannel_->setVisible(argosMode);
    randomChannel_->setVisible(!argosMode);
    if (argosMode == arrangedArgos_) {
        return;
    }
    // The random fields hold the other mode's values: what was typed goes
    // into that mode's part of the record, and the new mode's part is shown.
    const bool wasArgos = arrangedArgos_;
    arrangedArgos_ = argosMode;
    // The Showing guard holds the writes until the new mode's fields are loaded and the bit-rate
    // reaction has set the channel limits.
    if (cfg_.RandomEnabled && cbRandom_->isChecked()) {
        const Showing showing(*this);
        StoreRandomFieldsAs(wasArgos);
        TabTxSetupEnter();
        LoadRandomTxFields();
        rgRandomBitRateClick(false);
    }
}

} // namespace tavin
