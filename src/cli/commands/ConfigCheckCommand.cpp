#include "ConfigCheckCommand.h"

#include "cli/CliExit.h"
#include "cli/ConfigSession.h"
#include "editor/BufferStats.h"
#include "editor/LocalValidation.h"
#include "editor/MessageStats.h"
#include "support/qt/Latin1.h"

#include <QJsonObject>

namespace tavin {

namespace {

int Check(const ConfigOptions& o, ConfigSession& s, const XmtrConfig& cfg, const CliWriter& w) {
    TConfigCheckError e = CheckLocalSetup(cfg, EditorValuesFromModel(cfg, o.advanced), s.Utility);
    std::string error = GetErrorString(e);
    bool hasRow = e.ErrorCode != kErrNone && ErrorGridColumn(e.ErrorControl, e.ErrorCode) >= 0;
    // Rows in use after an empty row would never be sent: the window's check
    // says so after its own checks pass, and so does this one.
    bool gap = false;
    if (e.ErrorCode == kErrNone) {
        if (const auto gaps = FindTableGaps(cfg, s.Utility); !gaps.empty()) {
            gap = true;
            error = GapText(gaps.front());
            e.ErrorPage = gaps.front().Page;
            e.ErrorControl = gaps.front().Control;
            e.ErrorRow = gaps.front().EmptyRow;
            hasRow = true;
        }
    }
    // A message longer than its window is worth knowing, but not a check error.
    const std::string windowWarning = TimedWindowWarning(cfg);
    // The template check says "Template" where the local check says
    // "Local Configuration".
    const bool ok = e.ErrorCode == kErrNone && !gap;
    const std::string verdict =
        std::string(o.asTemplate ? "Template" : "Local Configuration") + (ok ? " OK" : " Error");
    if (o.json) {
        QJsonObject doc;
        doc["ok"] = ok;
        doc["result"] = Latin1(verdict);
        if (!ok) {
            doc["error"] = Latin1(error);
            doc["page"] = Latin1(e.ErrorPage);
            doc["control"] = Latin1(e.ErrorControl);
            if (hasRow) {
                doc["row"] = e.ErrorRow;
            }
        }
        if (!windowWarning.empty()) {
            doc["warning"] = Latin1(windowWarning);
        }
        w.Json(doc);
        return ok ? kExitOk : kExitCheckFailed;
    }
    w.OutLine(verdict);
    if (ok) {
        if (!windowWarning.empty()) {
            w.OutLine("Warning: " + windowWarning);
        }
        return kExitOk;
    }
    w.OutLine(error);
    if (!e.ErrorPage.empty()) {
        w.OutLine("Page: " + e.ErrorPage);
    }
    if (!e.ErrorControl.empty()) {
        w.OutLine("Control: " + e.ErrorControl);
    }
    if (hasRow) {
        w.OutLine("Row: " + std::to_string(e.ErrorRow));
    }
    if (!windowWarning.empty()) {
        w.OutLine("Warning: " + windowWarning);
    }
    return kExitCheckFailed;
}

} // namespace

int RunConfigCheckCommand(const CliArgs& args) {
    return WithConfigFile(args, Check);
}

} // namespace tavin
