#pragma once
// Undo and redo of the technician's edits, and whether the configuration
// holds edits that were neither saved nor sent.
//
// The pages change the model by their own rules, so a step is not a command
// that performs an edit: after each thing the user does, the window asks for
// a capture, the typed transmission fields are stored, and when the model
// now differs from the last state kept, that difference is one step with a
// name ("Change Timed Channel"). Undo puts the earlier state back and shows
// it as a loaded configuration is shown, on the page where the step was
// made. A retrieve, an opened file or template starts a fresh history; a
// save or a send marks the state the transmitter or the file now holds.

#include "editor/MainPages.h"
#include "protocol/XmtrConfig.h"

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <string>

namespace tavin {

// A setting as the window names it: "TimedTx.Channel" -> "Timed Channel",
// "General.GpsSyncTimeout" -> "Gps Sync Timeout".
std::string SettingCaption(const std::string& path);

// The name of the step that turns `before` into `after`: "Change Timed
// Channel", "Change SDI-12 Sensors Row 3", "Change SDI-12 Sensors"; a sensor
// taken out or put in by its label: "Delete SDI-12 Sensor GUST", "Insert
// Internal Sensor BATT".
std::string EditStepName(const XmtrConfig& before, const XmtrConfig& after);

// The page on which the change from `before` to `after` is made, the one
// the step's name speaks of; none when no field tells.
std::optional<MainPage> EditStepPage(const XmtrConfig& before, const XmtrConfig& after);

class ConfigUndo : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        // Shows the model in every page, as after a load.
        std::function<void()> ShowModel;
        // A retrieve or a send is running: the model is not the user's.
        std::function<bool()> Busy;
        // Turns to the page where a step that was undone or redone is made.
        std::function<void(MainPage)> ShowPage;
    };

    ConfigUndo(XmtrConfig& cfg, Hooks hooks, QObject* parent = nullptr);

    QUndoStack& Stack() { return stack_; }

    // A fresh history from the model as it is now, with nothing unsaved.
    void Restart();
    // The model now is what a file or the transmitter holds.
    void MarkSaved();
    // A file or the transmitter was given only part of the model (the rows
    // after a gap were left out): no state is what it holds, so the edits
    // stay unsaved until a whole save or send.
    void MarkPartlySaved();
    // After something the user did: one step when the model changed.
    void Capture();
    // Capture on the next turn of the event loop, once the edit's own
    // reactions have run; several requests make one capture.
    void CaptureSoon();
    // Edits that were neither saved nor sent (after a capture of the fields).
    bool Unsaved();
    // Puts a state back and shows it, on `page` when one is given (what undo
    // and redo do).
    void Restore(const XmtrConfig& state, std::optional<MainPage> page = std::nullopt);
    // The configuration as this history started: as last loaded or
    // retrieved. What differs from it now are the user's own edits.
    const XmtrConfig& Start() const { return start_; }

signals:
    void UnsavedChanged(bool unsaved);

private:
    XmtrConfig& cfg_;
    Hooks hooks_;
    QUndoStack stack_;
    // The state the last step ended in, which the next capture compares with.
    XmtrConfig kept_;
    bool restoring_ = false;
    bool captureQueued_ = false;
    XmtrConfig start_ = kept_;
};

} // namespace tavin
