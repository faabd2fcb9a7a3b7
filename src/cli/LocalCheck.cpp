/*
 * Runs the local check on a model and turns its result into printed lines or a JSON object.
 * RunLocalCheck builds the editor's values from the model and runs the template or the setup
 * validation; only when that finds no error does it look for table gaps, and it fills the
 * timed-window warning in either case. LocalCheckLines and LocalCheckJson both start from
 * LocalCheckVerdict, so the text and the JSON agree on the outcome.
 */
#include "LocalCheck.h"

#include "editor/BufferStats.h"
#include "support/qt/Latin1.h"

namespace tavin {

LocalCheckResult RunLocalCheck(const XmtrConfig& cfg, const TUtilityControl& utility,
                               bool advancedSettings, bool asTemplate) {
    LocalCheckResult r;
    const EditorValues values = EditorValuesFromModel(cfg, advancedSettings);
    r.where = asTemplate ? ValidateUserTemplate(cfg, values, utility)
                         : CheckLocalSetup(cfg, values, utility);
    if (r.where.ErrorCode != kErrNone) {
        r.ok = false;
        r.error = GetErrorString(r.where);
        // The row is shown only when the failing control and code map to a grid column (a result
        // of -1 means none).
        r.hasRow = ErrorGridColumn(r.where.ErrorControl, r.where.ErrorCode) >= 0;
    } else if (const auto gaps = FindTableGaps(cfg, utility); !gaps.empty()) {
        // Rows in use after an empty row would never be sent: the window's
        // check says so once its own checks pass.
        r.ok = false;
        // Only the first gap is reported, and its row is the empty row that the rows in use
        // follow.
        r.error = GapText(gaps.front());
        r.where.ErrorPage = gaps.front().Page;
        r.where.ErrorControl = gaps.front().Control;
        r.where.ErrorRow = gaps.front().EmptyRow;
        r.hasRow = true;
    }
    // Set even when the check passed, so a passing file can still carry a warning.
    r.warning = TimedWindowWarning(cfg);
    return r;
}

std::string LocalCheckVerdict(const LocalCheckResult& r, bool asTemplate) {
    // For example, a failed template check gives "Template Error".
    return std::string(asTemplate ? "Template" : "Local Configuration") + (r.ok ? " OK" : " Error");
}

std::vector<std::string> LocalCheckLines(const LocalCheckResult& r, bool asTemplate) {
    std::vector<std::string> lines = {LocalCheckVerdict(r, asTemplate)};
    if (!r.ok) {
        lines.push_back(r.error);
        // Empty page or control lines are left out here, while the JSON always carries both keys
        // on an error.
        if (!r.where.ErrorPage.empty()) {
            lines.push_back("Page: " + r.where.ErrorPage);
        }
        if (!r.where.ErrorControl.empty()) {
            lines.push_back("Control: " + r.where.ErrorControl);
        }
        if (r.hasRow) {
            lines.push_back("Row: " + std::to_string(r.where.ErrorRow));
        }
    }
    if (!r.warning.empty()) {
        lines.push_back("Warning: " + r.warning);
    }
    return lines;
}

QJsonObject LocalCheckJson(const LocalCheckResult& r, bool asTemplate) {
    QJsonObject doc;
    doc["ok"] = r.ok;
    doc["result"] = Latin1(LocalCheckVerdict(r, asTemplate));
    if (!r.ok) {
        doc["error"] = Latin1(r.error);
        doc["page"] = Latin1(r.where.ErrorPage);
        doc["control"] = Latin1(r.where.ErrorControl);
        if (r.hasRow) {
            doc["row"] = r.where.ErrorRow;
        }
    }
    if (!r.warning.empty()) {
        doc["warning"] = Latin1(r.warning);
    }
    return doc;
}

} // namespace tavin
