/*
 * Shows transmitter lines in a read-only memo, builds the Clear, Save and Close buttons under a
 * memo, and saves a memo's text to a file the user picks. Lines arrive as single-byte strings and
 * are converted with Latin1 before display. The save dialog opens in the folder of the last
 * successful save, a single setting shared by every memo in the process.
 */
#include "service/ServiceWidgets.h"

#include "files/AtomicFile.h"
#include "support/Prompter.h"
#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>

namespace tavin {

namespace {

// The folder the last memo was saved in, for the next save dialog.
std::string& LastSaveFolder() {
    // A function-local static, so there is one folder for the whole process; it stays empty until
    // the first save succeeds.
    static std::string folder;
    return folder;
}

} // namespace

ServiceMemoEdit::ServiceMemoEdit(QWidget* parent, const char* name) : QPlainTextEdit(parent) {
    setObjectName(name);
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A memo left open for hours keeps its newest lines.
    setMaximumBlockCount(20000);
}

void ServiceMemoEdit::AppendLine(const std::string& line) {
    appendPlainText(Latin1(line));
    // Scrolling to the bottom after each append keeps the newest line in view.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QStringList ServiceMemoEdit::Lines() const {
    // Splitting an empty text would give one empty string, so an empty document returns an empty
    // list instead.
    if (document()->isEmpty()) {
        return {};
    }
    return toPlainText().split('\n');
}

QHBoxLayout* MemoWindowButtons(QDialog& dialog, ServiceMemoEdit& memo, Prompter& prompter,
                               const char* saveTitle) {
    QPushButton* clear = NamedButton(&dialog, "BtnClear", "Clear");
    QPushButton* save =
        NamedButton(&dialog, "BtnSaveMemo", "Save...", "Save what the memo shows to a text file");
    QPushButton* close = NamedButton(&dialog, "BtnClose", "Close");
    // Both lambdas hold the memo and the prompter by reference; the memo is the connection's
    // context, so the prompter must outlive the memo.
    QObject::connect(clear, &QPushButton::clicked, &memo, [&memo] { memo.ClearLines(); });
    QObject::connect(save, &QPushButton::clicked, &memo,
                     [&memo, &prompter, saveTitle] { SaveMemoToFile(prompter, memo, saveTitle); });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(clear);
    row->addWidget(save);
    row->addStretch(1);
    row->addWidget(close);
    return row;
}

void SaveMemoToFile(Prompter& prompter, const QPlainTextEdit& memo, const std::string& title) {
    std::string folder = LastSaveFolder();
    if (folder.empty()) {
        folder = QDir::homePath().toStdString();
    }
    const std::optional<std::string> path =
        prompter.SaveFileName(title, "Text File|*.txt|All Files|*.*", folder, "");
    // A cancelled dialog, or an empty name, ends without writing anything.
    if (!path || path->empty()) {
        return;
    }
    std::string text = Latin1(memo.toPlainText());
    // The trailing newline is added only to non-empty text: "A\nB" is written as "A\nB\n", and an
    // empty memo gives an empty file.
    if (!text.empty()) {
        text += '\n';
    }
    std::string error;
    if (!WriteFileAtomically(*path, text, &error)) {
        prompter.ShowErrorBox("Could not save " + *path + "\r" + error);
        return;
    }
    // The folder is remembered only after the write has succeeded.
    LastSaveFolder() = QFileInfo(QString::fromStdString(*path)).absolutePath().toStdString();
}

} // namespace tavin
