#pragma once
// Every box that asks or tells the user something goes through Prompter, so
// that the program shows real message boxes and the tests answer from a
// script without anything ever blocking. Plain C++, so that every layer can
// take one; the Qt boxes are QtPrompter (ui/MessageBoxes.h).

#include <optional>
#include <string>

namespace tavin {

// The three message boxes, which the hosts of the workflows show as well.
// "\r" is a line break inside a box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void ShowErrorBox(const std::string& text) = 0;
    virtual void ShowInfoBox(const std::string& text) = 0;
    // Yes = true.
    virtual bool AskYesNo(const std::string& text) = 0;
};

class Prompter : public MessageBoxes {
public:
    // The same question about a failure, shown as an error (Yes = true).
    virtual bool AskErrorYesNo(const std::string& text) { return AskYesNo(text); }
    // The text entered, or nullopt on Cancel.
    virtual std::optional<std::string>
    InputBox(const std::string& caption, const std::string& prompt, const std::string& initial) = 0;
    // The file dialogs: the chosen path, or nullopt on Cancel. The filter is
    // "Description|pattern|Description|pattern...".
    virtual std::optional<std::string> OpenFileName(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& folder,
                                                    const std::string& name) = 0;
    virtual std::optional<std::string> SaveFileName(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& folder,
                                                    const std::string& name) = 0;
};

} // namespace tavin
