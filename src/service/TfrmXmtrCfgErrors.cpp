/*
 * A plain dialog that lists configuration errors in a read-only, fixed-width, non-wrapping text
 * box, with both scroll bars always shown, and closes on OK.
 */
#include "service/TfrmXmtrCfgErrors.h"

#include "service/ServiceWidgets.h"
#include "support/qt/Latin1.h"
#include "ui/WidgetHelpers.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavin {

TfrmXmtrCfgErrors::TfrmXmtrCfgErrors(QWidget* parent) : QDialog(parent) {
    setObjectName("frmXmtrCfgErrors");
    setWindowTitle("Configuration Errors");
    MemoErrors = new QPlainTextEdit(this);
    MemoErrors->setObjectName("MemoErrors");
    MemoErrors->setReadOnly(true);
    MemoErrors->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoErrors->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MemoErrors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoErrors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPushButton* ok = NamedButton(this, "BtnOK", "OK");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemoErrors, 1);
    layout->addLayout(bottom);
    resize(613, 499);
}

void TfrmXmtrCfgErrors::AddLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        // Each line is converted from the single-byte text.
        text << Latin1(line);
    }
    // The lines are joined and appended as one block. appendPlainText starts a new paragraph, so
    // each call's lines begin on a new line after any earlier ones.
    MemoErrors->appendPlainText(text.join('\n'));
}

} // namespace tavin
