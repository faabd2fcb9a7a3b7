/*
 * A read-only text view that batches appended lines. AppendLine queues lines in pending_, and a
 * single-shot timer inserts at most kBatchLines per timeout. While lines remain, the timer
 * restarts with zero delay, so the event loop runs between batches. head_ marks how much of
 * pending_ has already been shown. Flush, Lines and ClearLines settle the queue before the text is
 * read or cleared.
 */
#include "datalog/qt/LogMemo.h"

#include "support/qt/Latin1.h"

#include <QFontDatabase>
#include <QScrollBar>

#include <algorithm>

namespace tavin {

LogMemo::LogMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(kFlushMs);
    connect(&flushTimer_, &QTimer::timeout, this, [this] {
        if (FlushBatch()) {
            flushTimer_.start(0);
        }
    });
}

void LogMemo::AppendLine(const std::string& line) {
    AppendLine(Latin1(line));
}

void LogMemo::AppendLine(const QString& line) {
    pending_.append(line);
    if (!flushTimer_.isActive()) {
        // A full batch is shown at once; otherwise lines gather for kFlushMs.
        flushTimer_.start(PendingLines() >= kBatchLines ? 0 : kFlushMs);
    }
}

bool LogMemo::FlushBatch() {
    if (head_ >= pending_.size()) {
        return false;
    }
    // One insertion for the whole batch; the view follows the end only when
    // the user has not scrolled away from it.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    const qsizetype n = std::min<qsizetype>(pending_.size() - head_, kBatchLines);
    appendPlainText(pending_.sliced(head_, n).join('\n'));
    head_ += n;
    if (head_ == pending_.size()) {
        pending_.clear();
        head_ = 0;
    }
    if (atEnd) {
        bar->setValue(bar->maximum());
    }
    // head_ is reset to 0 once all lines are shown, so true means lines are still waiting.
    return head_ > 0;
}

void LogMemo::Flush() {
    flushTimer_.stop();
    while (FlushBatch()) {
    }
}

QStringList LogMemo::Lines() {
    Flush();
    // An empty document gives no lines rather than one empty string.
    if (document()->isEmpty()) {
        return {};
    }
    return toPlainText().split('\n');
}

void LogMemo::SetLines(const QStringList& lines) {
    ClearLines();
    // The new lines appear in batches from the next timeout, not before SetLines returns.
    pending_ = lines;
    if (!pending_.isEmpty()) {
        flushTimer_.start(0);
    }
}

void LogMemo::ClearLines() {
    pending_.clear();
    head_ = 0;
    flushTimer_.stop();
    clear();
}

} // namespace tavin
