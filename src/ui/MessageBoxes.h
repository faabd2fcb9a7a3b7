#pragma once
// The Qt side of Prompter: real message boxes and file dialogs.

#include "support/Prompter.h"

#include <optional>
#include <string>

class QWidget;

namespace tavin {

// Real message boxes, centred on the parent.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowErrorBox(const std::string& text) override;
    void ShowInfoBox(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskQuestion(const Question& q) override;
    Answer AskChoice(const Question& q, const std::string& alternative) override;
    bool AskErrorYesNo(const std::string& text) override;
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
    std::optional<std::string> OpenFileName(const std::string& title, const std::string& filter,
                                            const std::string& folder,
                                            const std::string& name) override;
    std::optional<std::string> SaveFileName(const std::string& title, const std::string& filter,
                                            const std::string& folder,
                                            const std::string& name) override;

private:
    QWidget* parent_ = nullptr;
};

// The messages carry "\r" as their line break; a box shows it as a new line.
std::string BoxText(const std::string& text);
// "TAVIN Configuration File|*.txt|All Files|*.*" as a file dialog's filter
// ("TAVIN Configuration File (*.txt);;All Files (*)").
std::string DialogFilter(const std::string& filter);

} // namespace tavin
