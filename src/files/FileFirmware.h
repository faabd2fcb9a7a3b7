#pragma once
// Which firmware a configuration is written for, told from the configuration
// itself. The file commands read files with no transmitter to report its
// firmware; read and written under the preferences' default firmware (the
// oldest forms) an extended file would lose its labels, its min/max/average
// table and its statistics flags without a word. The file's own lines say
// which firmware they were written for, and a configuration written for an
// older one can be checked for what it would leave out.

#include "files/ConfigDiff.h"
#include "protocol/ParseContext.h"
#include "protocol/XmtrConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavin {

// The firmware versions (as version codes) at which a configuration line
// changes form or a setting is added; the newest turns every switch on that
// the version alone decides.
inline constexpr int kFirmwareSteps[] = {111, 115, 130, 132, 151, 153};
inline constexpr int kNewestFirmwareCode = 153;

// What a configuration's lines need.
struct FirmwareNeed {
    int code = 0;     // the lowest version code that has every form seen; 0: the oldest forms
    std::string line; // the first line that needs `code`
};

// The lowest firmware whose commands carry every line of `text`, as far as
// the lines themselves say: the extended table forms and counts ("SSX=",
// "SLX=", "TPN=", ...), the min/max/average table, equations and the time
// zone need 1.30, a format row with statistics letters or a row number only
// the extended tables have needs 1.30, the slash for null data and the logger
// mode 1.15, a vector average 1.51, a daily bucket reset 1.53.
FirmwareNeed FirmwareNeededByText(std::string_view text);

// What a file written from cfg under ctx's firmware would leave out,
// compared with one written under the newest firmware with the same
// preferences: the differences between what the two read back as, the
// newest's on the old side. Empty when ctx's firmware keeps everything.
std::vector<ConfigDifference> DroppedByFirmware(const XmtrConfig& cfg, const ParseContext& ctx,
                                                const DiffOptions& options = {});

// The lowest version code from `from` on (from itself, then the steps above
// it) whose files keep everything cfg holds; 0 when even the newest leaves
// something out (a preference, not the firmware, decides it).
int LowestFirmwareKeeping(const XmtrConfig& cfg, const ParseContext& ctx, int from,
                          const DiffOptions& options = {});

// "1.30" for 130.
std::string FirmwareText(int code);

} // namespace tavin
