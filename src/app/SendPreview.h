#pragma once
// What a send (or the factory defaults) changes on the unit, in the words of
// the pages: each change under the page where it is edited, values as the
// page shows them ("300 bps", "Sensor", "GUST (SDI-12 : 1)"), and table
// rows matched by what they hold, so that a sensor deleted in the middle of
// its table is named as removed ("GUST, SDI-12 row 1, removed") rather than
// every row under it as changed. The user's own edits come first; when the
// list is longer than a box shows, the rest is summed up by page and the
// whole list goes to the box's details, so that nothing is out of reach.

#include "files/ConfigDiff.h"
#include "protocol/ParseContext.h"
#include "protocol/XmtrConfig.h"

#include <string>
#include <vector>

namespace tavin {

struct PreviewChange {
    std::string page; // where it is edited: "Transmission Setup"
    bool row = false; // a table row rather than a setting
    ConfigDifference::Kind kind = ConfigDifference::Kind::Changed;
    // The change's identity across comparisons: the setting and its new
    // value, or the table and the row's content on the side that stays.
    std::string key;
    std::string text; // "Timed Bit Rate: 300 bps -> 1200 bps"
    // The user made it since the configuration was last loaded.
    bool own = false;
};

// The changes from `from` to `to` as the window names them. `changes` is
// their comparison (SendChanges, DiffMeaning), which decides what differs;
// the rows of each table that differs are matched here by their content.
std::vector<PreviewChange> PreviewChanges(const XmtrConfig& from, const XmtrConfig& to,
                                          const std::vector<ConfigDifference>& changes,
                                          const ParseContext& ctx);

// Marks as the user's own each change that is also among `own`: the
// changes from the configuration as last loaded to the same new side.
void MarkOwn(std::vector<PreviewChange>& changes, const std::vector<PreviewChange>& own);

struct PreviewText {
    std::vector<std::string> lines; // what the box's text shows
    // Every change, one a line; empty when the lines already show them all.
    std::vector<std::string> details;
};

// The box's lines: the user's own edits first, then the others, each under
// its page. At most maxLines lines: when more would be needed, the own edits
// that fit are listed, the rest is summed up by page ("SDI-12 Sensors: 3
// rows removed, 1 changed"), and the whole list goes to the details.
PreviewText PreviewLines(const std::vector<PreviewChange>& changes, int maxLines = 25);

// The send's preview of `next` on a unit that holds `held` (null when this
// session has not read the unit: then every setting is sent). `start` is the
// configuration as last loaded or retrieved, which tells the user's own
// edits; null when not known.
PreviewText SendPreview(const XmtrConfig* held, const XmtrConfig& next, const XmtrConfig* start,
                        const ParseContext& ctx, int maxLines = 25);

// What a unit that holds `held` loses to the factory defaults, compared with
// a cleared configuration (its platform id is its own and not compared);
// with `held` null, that it is not known.
PreviewText FactoryDefaultsPreview(const XmtrConfig* held, const ParseContext& ctx,
                                   int maxLines = 25);

// Lines as one box text, "\r" between them.
std::string BoxLines(const std::vector<std::string>& lines);

} // namespace tavin
