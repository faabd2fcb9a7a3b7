#pragma once
// The file menu's configuration and template commands, and the two local
// checks: which file, what the model becomes, and what the user is asked.
// Built from the workspace, the prompter and the undo stack; what the window
// shows afterwards goes through the view's hooks, in the order the window
// has always shown it.

#include "editor/MainPages.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QString;
class QTabWidget;

namespace tavin {

class ConfigUndo;
class Prompter;
class Workspace;
struct FocusTarget;

struct FileMenuView {
    // The transmission mode derived from the model again.
    std::function<void()> DeriveTxMode;
    std::function<void(MainPage page, bool shown)> ShowPage;
    // The model is about to be, or has just been, replaced: the pages' typed
    // fields still show the old one and must not be stored into it.
    std::function<void()> DetachFields;
    // Every view of the configuration from the model, as a loaded one is
    // shown: typed fields show the model again.
    std::function<void()> RefreshViews;
    std::function<void(const QString& name)> ShowTemplateName;
    std::function<void()> ClearPlatformId;
    std::function<void()> ConfigureAutoPoll;
    // The lines a save writes, for the debug memo (only with "DebugMemo").
    std::function<void(const std::vector<std::string>& lines)> ShowDebugLines;
    // The "Advanced Settings" menu item's tick.
    std::function<bool()> AdvancedSettings;
    // A check's "Goto Invalid Data".
    std::function<void(const FocusTarget& target)> FocusControl;
    // The pages whose shown, enabled fields the check searches for values
    // kept outside their limits.
    QTabWidget* pages = nullptr;
};

class FileMenu {
public:
    FileMenu(Workspace& workspace, Prompter& prompter, ConfigUndo& undo, FileMenuView view);

    // "Open Configuration": asks for the file, then loads it.
    void OpenConfiguration();
    // Loads a configuration file into the editor as "Open Configuration"
    // does once a file is chosen; false (with an error box) when it cannot.
    bool LoadConfiguration(const std::string& path);
    void SaveConfiguration() { SaveModel(false); }
    void NewTemplate();
    void OpenTemplate();
    void SaveTemplate() { SaveModel(true); }
    // "Check Local Config" / "Check Template".
    void Check(bool isTemplate);

    // The gaps in the tables, one line each, for a send's or a save's
    // question ("Sent" or "Saved"); empty when there is none.
    std::string GapNotice(const char* verb) const;
    // Whether work that was neither saved nor sent may be dropped: true when
    // there is none or the user agrees.
    bool MayDiscardUnsavedWork();
    // The line a question that would drop unsaved work adds to its own text.
    std::string UnsavedNotice();

private:
    void Detach();
    // Asks, after the unsaved work's question, for a file to open, and
    // remembers its folder and name; nullopt when the user declines.
    std::optional<std::string> AskFileToOpen(const char* title, const char* filter,
                                             std::string& folder, std::string& name);
    // Asks for a file and writes the model to it as a configuration or a
    // template, remembering where.
    void SaveModel(bool asTemplate);

    Workspace& ws_;
    Prompter& prompter_;
    ConfigUndo& undo_;
    FileMenuView view_;
};

} // namespace tavin
