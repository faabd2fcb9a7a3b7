#pragma once
// Every box that asks or tells the user something goes through Prompter, so
// that the program shows real message boxes and the tests answer from a
// script without anything ever blocking. Plain C++, so that every layer can
// take one; the Qt boxes are QtPrompter (ui/MessageBoxes.h).

#include <optional>
#include <string>

namespace tavin {

// A yes/no question with what a plain one leaves to the box.
struct Question {
    std::string text;
    // The whole list behind what the text sums up, shown in the box's
    // "Show Details..." part; empty for none.
    std::string details;
    // Yes would lose work (edits, what a unit holds): No is the default
    // button, so that Enter keeps it.
    bool defaultNo = false;
};

// The button that answered a question that may have a third one.
enum class Answer { No, Yes, Alternative };

// The three message boxes, which the hosts of the workflows show as well.
// "\r" is a line break inside a box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void ShowErrorBox(const std::string& text) = 0;
    virtual void ShowInfoBox(const std::string& text) = 0;
    // Yes = true.
    virtual bool AskYesNo(const std::string& text) = 0;
    // Yes = true. A host without a box of its own shows the details below
    // the text; where nobody presses keys the default button means nothing.
    virtual bool AskQuestion(const Question& q) {
        return AskYesNo(q.details.empty() ? q.text : q.text + "\r\r" + q.details);
    }
    // The question with a third button captioned `alternative` ("Send
    // Changes Only"). A host that shows only Yes and No never answers with
    // the third button.
    virtual Answer AskChoice(const Question& q, const std::string& /*alternative*/) {
        return AskQuestion(q) ? Answer::Yes : Answer::No;
    }
};

class Prompter : public MessageBoxes {
public:
    // Every prompter shows the question as asked: its default button and
    // its details.
    bool AskQuestion(const Question& q) override = 0;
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
