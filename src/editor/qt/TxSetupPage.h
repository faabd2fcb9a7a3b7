#pragma once
// The "Transmission Setup" page: the timed and random transmission fields as
// a working copy of their records (TxSetupRules). The enable boxes, the
// bit-rate, data source and data format choices react at once, and every
// change of a field is written through into its record as it happens, so
// that the model is always current: nothing that sends, saves, checks or
// captures an undo step has to ask the page for its fields first.

#include "editor/MainPages.h"
#include "editor/TxSetupRules.h"
#include "editor/qt/FieldBindings.h"
#include "editor/qt/LimitSpin.h"
#include "protocol/XmtrConfig.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tavin {

class ChoiceGroup;
struct TGlbIni;

// What the page asks of the window around it.
struct TxSetupPageHost {
    // The mode the page is shown in (Monitor, template without changes).
    std::function<TxSetupInputs()> Inputs;
    // Shows or hides a page of the window by objectName.
    std::function<void(MainPage page, bool shown)> SetPageShown;
    std::function<void(const std::string& text)> ShowInfoBox;
    // "Select Channel" for the ARGOS channel: the chosen channel, or nullopt.
    std::function<std::optional<std::string>(const std::string& current)> SelectArgosChannel;
};

class TxSetupPage : public QWidget {
    Q_OBJECT
public:
    TxSetupPage(XmtrConfig& cfg, TGlbIni& ini, TxSetupPageHost host, QWidget* parent = nullptr);

    // The enable boxes' reactions; they run even when the tick did not change.
    void cbTimedClick();
    void cbRandomClick();
    // Ticks or unticks a box from the program: its reaction runs when the
    // tick changes, or always with force.
    void SetTimedChecked(bool on, bool force = false);
    void SetRandomChecked(bool on, bool force = false);
    // The boxes follow TimedEnabled and RandomEnabled of the model; with
    // force the fields are shown from the model again.
    void FollowModel(bool force);
    // The model is being replaced (a file, a template, a history version, an
    // undone step): the fields still show the old one, so nothing of them
    // may be stored until FollowModel(true) shows the new one. Laying the
    // random fields out for the new model's mode while the window rearranges
    // itself would otherwise write the old values into the new model.
    void DetachFields();

    void TabTxSetupEnter();
    void LoadTimedTxFields();
    void BlankTimedTxFields();
    void LoadRandomTxFields();
    void BlankRandomTxFields();
    // Shows the model's random data format; with apply, the mode's rule
    // chooses it (the user changed the data source).
    void RefreshRandomDataFormat(bool apply = false);
    // Shows the random format buttons as the rule gave them for the model,
    // which already holds the format shown: the refresh of the buffer views.
    void ShowRandomDataFormat(const RandomFormatButtons& b);

    // What the fields hold, and showing a working copy in them.
    TimedTxFields TimedFields() const;
    RandomTxFields RandomFields() const;
    void ShowTimedFields(const TimedTxFields& f);
    void ShowRandomFields(const RandomTxFields& f);

    // The interval mask and hint of the "AllowIntervalDays" preference.
    void SetIntervalDays(bool allow);
    // The "AllowIntervalDays" preference: the interval field takes the form
    // it allows, with its hint.
    void ApplyIntervalPreference(bool allowDays);
    // The station fields (the channels, the first transmission), which the
    // modes and the start page's template group enable.
    void EnableChannels(bool timed, bool random);
    void EnableFirstTx(bool enabled);
    // GOES: timed and random in their places. ARGOS: the timed part hidden,
    // the ARGOS channel text in place of the random channel.
    void ArrangeForMode(bool argosMode);
    // The station fields, which the start page's template group borrows.
    QSpinBox* TimedChannel() const { return timedChannel_; }
    QLineEdit* TimedFirstTx() const { return timedFirstTx_; }
    QSpinBox* RandomChannel() const { return randomChannel_; }
    // The objectNames of the fields that show a working copy's value.
    QStringList BoundFields() const { return timedFields_.Names() + randomFields_.Names(); }

signals:
    // The timed or random data format choice changed (the grids show or
    // hide their slope and offset columns).
    void timedDataFormatChanged(int format);
    void randomDataFormatChanged(int format);

private:
    void BuildTimed();
    void BuildRandom();
    void Bind();
    void Connect();
    bool ArgosMode() const;
    void TimedChanged();
    void RandomChanged();
    // The reactions run from the user's choice change values (a channel
    // lowered to the rate's limit, the preamble set to "Long", flags 6 and 7
    // unticked); run while loading they only set limits and what is enabled,
    // so that what was read is shown as it is.
    void rgTimedBitRateClick(bool fromUser);
    void rgRandomBitRateClick(bool fromUser);
    void RzTimedParamChange();
    void TimedDataSourceReaction(bool fromUser);
    void RandomDataSourceReaction(bool reportChange);
    // What the fields showed right after loading, and the record loaded.
    void RememberTimedShown();
    void RememberRandomShown();
    // Stores the random fields as laid out for one mode, keeping what the
    // user left as shown.
    void StoreRandomFieldsAs(bool argosMode);
    void FollowBitRate(const BitRateReaction& r, LimitSpin* channel, bool fromUser);
    // Store the fields into their records, keeping what the user left as it
    // was loaded.
    void StoreTimedTxFields();
    void StoreRandomTxFields();
    // A change of a field goes into its record, unless the fields are being
    // shown from the record (that is written once, when they are shown).
    void WriteTimed();
    void WriteRandom();
    // While one lives, the fields show the record rather than edit it.
    class Showing {
    public:
        explicit Showing(TxSetupPage& page);
        ~Showing();
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

    private:
        TxSetupPage& page_;
    };

    XmtrConfig& cfg_;
    TGlbIni& ini_;
    TxSetupPageHost host_;
    bool allowDays_ = false;
    bool arrangedArgos_ = false; // the mode the fields are arranged for

    QCheckBox* cbTimed_ = nullptr;
    QGroupBox* gbTimed_ = nullptr;
    LimitSpin* timedChannel_ = nullptr;
    QLineEdit* timedInterval_ = nullptr;
    QLineEdit* timedFirstTx_ = nullptr;
    LimitSpin* timedWindow_ = nullptr;
    ChoiceGroup* timedBitRate_ = nullptr;
    ChoiceGroup* timedPreamble_ = nullptr;
    ChoiceGroup* timedInterleaver_ = nullptr;
    ChoiceGroup* timedFormat_ = nullptr;
    ChoiceGroup* timedSource_ = nullptr;
    ChoiceGroup* timedOrder_ = nullptr;
    QListWidget* timedFlags_ = nullptr;

    QCheckBox* cbRandom_ = nullptr;
    QGroupBox* gbRandom_ = nullptr;
    QLabel* randomChannelLabel_ = nullptr;
    LimitSpin* randomChannel_ = nullptr;
    QLineEdit* argosChannel_ = nullptr;
    LimitSpin* randomInterval_ = nullptr;
    LimitSpin* randomPercent_ = nullptr;
    LimitSpin* randomRepeat_ = nullptr;
    ChoiceGroup* randomBitRate_ = nullptr;
    ChoiceGroup* randomInterleaver_ = nullptr;
    ChoiceGroup* randomFormat_ = nullptr;
    ChoiceGroup* randomSource_ = nullptr;
    ChoiceGroup* randomOrder_ = nullptr;
    QListWidget* randomFlags_ = nullptr;

    FieldBindings<TimedTxFields> timedFields_;
    FieldBindings<RandomTxFields> randomFields_;

    std::optional<TimedTxFields> timedShown_;
    TTimedTxParams timedLoaded_;
    std::optional<RandomTxFields> randomShown_;
    TRandomTxParams randomLoaded_;
    bool randomShownArgos_ = false;
    bool detached_ = false;
    int showing_ = 0;
};

} // namespace tavin
