#pragma once
// The local check of a configuration, as the window's "Check Local Config"
// runs it: the area checks in their order, then the rows left behind a gap in
// a table. config check, send and send --dry-run all run this one function,
// so that a file one of them refuses the others refuse too.

#include "editor/LocalValidation.h"
#include "protocol/UtilityControl.h"
#include "protocol/XmtrConfig.h"

#include <QJsonObject>

#include <string>
#include <vector>

namespace tavin {

struct LocalCheckResult {
    bool ok = true;
    std::string error;       // the first error's message
    TConfigCheckError where; // its page, control and row
    bool hasRow = false;     // the error names a table row
    // The timed message is longer than its window: worth knowing, never an
    // error.
    std::string warning;
};

LocalCheckResult RunLocalCheck(const XmtrConfig& cfg, const TUtilityControl& utility,
                               bool advancedSettings, bool asTemplate = false);

// "Local Configuration OK" or "... Error" ("Template ..." for a template).
std::string LocalCheckVerdict(const LocalCheckResult& r, bool asTemplate);

// The check as config check prints it: the verdict, then on an error the
// message, "Page: ", "Control: " and "Row: " lines, then "Warning: ".
std::vector<std::string> LocalCheckLines(const LocalCheckResult& r, bool asTemplate);

// {"ok", "result", and on an error "error", "page", "control", "row"; "warning"}.
QJsonObject LocalCheckJson(const LocalCheckResult& r, bool asTemplate);

} // namespace tavin
