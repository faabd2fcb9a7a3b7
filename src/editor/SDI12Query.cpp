/*
 * Reads cfg.SDI12 to build a sensor's query command or a text listing of the table. PlanSDI12Query
 * climbs from an appended row to the row it reads through, then builds the "SDI" command with
 * SetCmd.
 */
#include "editor/SDI12Query.h"

#include "protocol/CommandLine.h"
#include "protocol/Vocabulary.h"

namespace tavin {

SDI12QueryPlan PlanSDI12Query(const XmtrConfig& cfg, int gridRow) {
    SDI12QueryPlan plan;
    // gridRow counts from 1, so 0 or a row past the table gives Nothing.
    int i = gridRow - 1;
    if (i < 0 || i >= kSDI12Rows) {
        return plan;
    }
    if (cfg.SDI12[i].Append) {
        // The climb stops at row 0 or at an appended row without an address.
        while (i > 0 && cfg.SDI12[i].Append && !cfg.SDI12[i].Address.empty()) {
            --i;
        }
    }
    plan.sensor = i;
    const TSDI12Row& row = cfg.SDI12[i];
    if (row.Address.empty()) {
        plan.outcome = SDI12QueryPlan::Outcome::NoAddress;
        return plan;
    }
    // Measurement "0" is sent as a plain "M": address "1" gives "1M!".
    const std::string measurement = row.Measurement == "0" ? "" : row.Measurement;
    plan.outcome = SDI12QueryPlan::Outcome::Query;
    plan.command = SetCmd(mn::SDI, {row.Address + "M" + measurement + "!"});
    return plan;
}

std::vector<std::string> SDI12TableListing(const XmtrConfig& cfg) {
    std::vector<std::string> lines;
    lines.reserve(kSDI12Rows);
    for (const TSDI12Row& row : cfg.SDI12) {
        std::string line = row.Enabled ? "ENABLED " : "DISABLED";
        line += row.Append ? " INHERIT" : " NORMAL ";
        line += " Address=" + (row.Address.empty() ? std::string(" ") : row.Address);
        line += " Measurement=" + row.Measurement;
        line += " Param=" + FormatInt(row.Value);
        line += " Rate=" + row.Interval;
        line += " Offset=" + row.Offset;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace tavin
