#pragma once
// "tavin-cli report VISIT.json -o FILE.pdf": a kept site-visit record
// rendered again as its PDF report.

#include "cli/CliArgs.h"

namespace tavin {

int RunReportCommand(const CliArgs& args);

} // namespace tavin
