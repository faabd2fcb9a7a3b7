#pragma once
// Retrieve all and send all: the two long command sequences that read the
// transmitter's whole configuration into the model and write the model back,
// each run while a progress box is open; and the small commands on the
// configuration memory as a whole (save, restore previous, factory defaults).
//
// Each sequence has a start (the button handler: checks, prompts, queue,
// open the box) and an end (the box's close handler). Nothing here waits.

#include <memory>
#include <string>
#include <vector>

namespace tavin {

class CommandSink;
class TransmitterSession;
struct ChangesOnlyPlan;
struct XmtrConfig;

// One entry of the count-command list: a row count and the command that
// sends it ("SSN=").
struct TParamNum {
    int Count = 0;
    std::string Mnemonic;

    bool operator==(const TParamNum&) const = default;
};

// Sorts by count, smallest first, in place, with the middle-pivot quicksort
// (Hoare partition around the middle element of the current order): entries
// with equal counts keep the order that this sort leaves, which the
// transmitter sees as the order of the count commands.
void SortParamNums(std::vector<TParamNum>& list);

// How the latest retrieve or send ended.
enum class TransferOutcome {
    None,      // none run yet
    Running,   // the progress box is open
    Declined,  // not started: link not ready, "No", or the password cancelled
    IdRefused, // not started: the GOES platform id was refused
    Completed, // the sequence reached its end
    Refused,   // a command drew "ERR" (FailedCommand names it)
    Invalid,   // a command drew "INV": the send ended without a message
    TimedOut,  // the link was declared dead
    Cancelled, // the user pressed Cancel
};

class ConfigTransfer {
public:
    explicit ConfigTransfer(TransmitterSession& session);
    ~ConfigTransfer();

    // --- Buttons -----------------------------------------------------------------
    // "Retrieve Config From TAVIN"
    void RetrieveConfiguration();
    // "Send Config To TAVIN"
    void SendConfiguration();
    // "Save Current Config in TAVIN", "Restore Previous TAVIN Config"
    void SaveConfigInUnit();
    void RestoreConfigInUnit();
    // "Set TAVIN To Factory Defaults"
    void RestoreFactoryDefaults();

    // --- Sequences ---------------------------------------------------------------
    // Queues the full read sequence and sets `RetrievingAll`.
    void RetrieveAll();
    // Queues the 24 transmission-setup queries.
    void GetTxConfiguration();
    // Queues the full write sequence and sets `ConfiguringAll`. False when
    // the GOES platform id is refused: then nothing it queued is left behind.
    bool ConfigureAll();

    // 1127: a command of the send drew "ERR".
    void UMTAVINErrorMessage();

    // The last send went out as only its changes (the third button, or the
    // command-line tool's --changes-only, with a read that proved what the
    // unit holds); false for a whole send, a fallback included.
    bool SentChangesOnly() const { return changesOnly_; }
    // Why the last send asked for only its changes sent everything; empty
    // when it did not fall back.
    const std::string& WholeSendReason() const { return wholeSendReason_; }

    // The count-command list in its current (last sorted) order.
    const std::vector<TParamNum>& CountCommands() const { return countCommands_; }
    // Refills the counts and sorts the list (also used by the buffer check).
    void SortCountCommands(int sdi12, int intern, int timed, int random, int triggers, int mma);
    // Sorts the counts of the model's tables and queues the six count
    // commands in that order (the send-all and the buffer refresh).
    void QueueCountCommands();

    // --- Outcome -----------------------------------------------------------------
    TransferOutcome Outcome() const { return outcome_; }
    // The command that drew "ERR", as the dispatcher compared it.
    const std::string& FailedCommand() const { return failedCommand_; }
    // The command that drew "INV", as the dispatcher compared it.
    const std::string& InvalidCommand() const { return invalidCommand_; }

private:
    void RetrieveClosed(int result);
    void SendClosed(int result);
    // Clears what a read fills and queues the read's commands.
    void StartRead();
    void ReadForPreview(bool pollWasOn);
    void PreviewReadClosed(int result, bool pollWasOn);
    // The send's question, then the send.
    void ConfirmAndSend(bool pollWasOn);
    void RestoreAutoPoll(bool wasEnabled);
    bool GoesIdRefused();
    // The lines of a send of cfg from the protection on, as ConfigureAll
    // queues them (without the store at the end), with the platform id `id`
    // and the count-command list `counts`, which it sorts.
    void SendLines(const XmtrConfig& cfg, const std::string& id, CommandSink& sink,
                   std::vector<TParamNum>& counts);
    // Decides what a send of only the changes carries; false (with the
    // reason kept) when only the whole send gives the same unit.
    bool PlanChanges();
    // Drops from the queue, from position `from`, what the plan does not keep.
    void KeepOnlyChanges(std::size_t from);

    TransmitterSession& s_;
    std::vector<TParamNum> countCommands_;
    TransferOutcome outcome_ = TransferOutcome::None;
    std::string failedCommand_;
    std::string invalidCommand_;
    bool refused_ = false;
    int timeOutsAtStart_ = 0;
    // What the preview's read of the unit fills while it runs.
    std::unique_ptr<XmtrConfig> unitRead_;
    bool changesOnly_ = false;
    std::string wholeSendReason_;
    std::unique_ptr<ChangesOnlyPlan> plan_;
};

} // namespace tavin
