/*
 * Implements the Prompter calls with Qt's modal message boxes, input dialog and file dialogs, each
 * parented to parent_ and titled with the application name. Every message passes through BoxText
 * and Latin1 before it is shown, so "\r" breaks appear as new lines. File dialogs get their filter
 * rewritten by DialogFilter and return the chosen path, or nothing when cancelled.
 */
#include "ui/MessageBoxes.h"

#include "support/qt/Latin1.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace tavin {

namespace {

// What a box shows of a message.
QString Shown(const std::string& text) {
    // Because the text goes through c_str and the const char* overload, the shown text ends at its
    // first NUL byte.
    return Latin1(BoxText(text).c_str());
}

} // namespace

// Turns each "\r" into "\n" and drops a "\n" right after it, so "a\r\nb\rc" becomes "a\nb\nc"; a
// lone "\n" stays as it is.
std::string BoxText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

void QtPrompter::ShowErrorBox(const std::string& text) {
    QMessageBox::critical(parent_, QApplication::applicationName(), Shown(text));
}

void QtPrompter::ShowInfoBox(const std::string& text) {
    QMessageBox::information(parent_, QApplication::applicationName(), Shown(text));
}

bool QtPrompter::AskYesNo(const std::string& text) {
    return QMessageBox::question(parent_, QApplication::applicationName(), Shown(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtPrompter::AskQuestion(const Question& q) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), Shown(q.text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(q.defaultNo ? QMessageBox::No : QMessageBox::Yes);
    // Escape always answers No, whichever button is the default, so closing the box never counts
    // as Yes.
    box.setEscapeButton(QMessageBox::No);
    // The expandable details section appears only when there are details to show.
    if (!q.details.empty()) {
        box.setDetailedText(Shown(q.details));
    }
    return box.exec() == QMessageBox::Yes;
}

Answer QtPrompter::AskChoice(const Question& q, const std::string& alternative) {
    // With no alternative the box has just Yes and No, as in AskQuestion.
    if (alternative.empty()) {
        return AskQuestion(q) ? Answer::Yes : Answer::No;
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), Shown(q.text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    QPushButton* third = box.addButton(Shown(alternative), QMessageBox::AcceptRole);
    // The object name lets tests find the third button.
    third->setObjectName("BtnAlternative");
    box.setDefaultButton(q.defaultNo ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    if (!q.details.empty()) {
        box.setDetailedText(Shown(q.details));
    }
    box.exec();
    if (box.clickedButton() == third) {
        return Answer::Alternative;
    }
    // Escape picks No, so any answer that is neither the alternative nor Yes counts as No.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

bool QtPrompter::AskErrorYesNo(const std::string& text) {
    // The box uses the critical icon, and any result other than Yes is false.
    return QMessageBox::critical(parent_, QApplication::applicationName(), Shown(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtPrompter::InputBox(const std::string& caption,
                                                const std::string& prompt,
                                                const std::string& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, Latin1(caption.c_str()), Latin1(prompt.c_str()),
                              QLineEdit::Normal, Latin1(initial.c_str()), &ok);
    // Cancel gives no value; an accepted empty field gives an empty string.
    if (!ok) {
        return std::nullopt;
    }
    return Latin1(text);
}

} // namespace tavin

namespace tavin {

std::string DialogFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at every "|". Because of the <=, a trailing "|" leaves one more, empty part, and an
    // empty filter gives a single empty part and so an empty result.
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    std::string out;
    // Parts are read as label and pattern pairs, and an odd last label with no pattern is dropped.
    // For example, "Logs|*.log;*.txt" gives "Logs (*.log *.txt)", since Qt separates patterns with
    // spaces.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // A "*.*" pattern becomes "*" so that files without an extension match too.
        std::string pattern = parts[i + 1] == "*.*" ? "*" : parts[i + 1];
        for (char& c : pattern) {
            if (c == ';') {
                c = ' ';
            }
        }
        if (!out.empty()) {
            out += ";;";
        }
        out += parts[i] + " (" + pattern + ")";
    }
    return out;
}

namespace {

using FileDialogFn = QString (*)(QWidget*, const QString&, const QString&, const QString&, QString*,
                                 QFileDialog::Options);

// Runs either static QFileDialog getter through one pointer type. The start is the name alone when
// folder is empty, and folder/name otherwise; the selected filter is not read back.
std::optional<std::string> FileDialog(FileDialogFn dialog, QWidget* parent,
                                      const std::string& title, const std::string& filter,
                                      const std::string& folder, const std::string& name) {
    const QString start = Latin1(folder.empty() ? name.c_str() : (folder + "/" + name).c_str());
    const QString path =
        dialog(parent, Latin1(title.c_str()), start, Latin1(DialogFilter(filter).c_str()), nullptr,
               QFileDialog::Options());
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // The path comes back in the system's local 8-bit encoding, not Latin-1.
    return path.toLocal8Bit().toStdString();
}

} // namespace

std::optional<std::string> QtPrompter::OpenFileName(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& folder,
                                                    const std::string& name) {
    return FileDialog(&QFileDialog::getOpenFileName, parent_, title, filter, folder, name);
}

std::optional<std::string> QtPrompter::SaveFileName(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& folder,
                                                    const std::string& name) {
    return FileDialog(&QFileDialog::getSaveFileName, parent_, title, filter, folder, name);
}

} // namespace tavin
