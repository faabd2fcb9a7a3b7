/*
 * Builds the text of the confirmation box shown before a send or a factory-defaults restore: what
 * the unit will change from what was read from it. Both sides are first reduced to their wire
 * meaning. Settings are then rendered as the pages show them, and table rows are matched by
 * content through a longest-common-subsequence pass, with leftover rows paired by label and then
 * by order. Each change becomes a PreviewChange with a page, a text and a key; keys that also
 * occur among the changes since start are marked as the user's own. PreviewLines groups them by
 * page in window order and, when there are too many, shortens them to own edits plus per-page
 * counts, keeping the full list as details.
 */
#include "app/SendPreview.h"

#include "app/ConfigUndo.h"
#include "editor/DataFormatGridRules.h"
#include "editor/InternSensGridRules.h"
#include "editor/SensorGridTexts.h"
#include "editor/SensorReferences.h"
#include "files/ConfigVisit.h"
#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <utility>

namespace tavin {

namespace {

constexpr char kNothingChanges[] = "The transmitter already holds these settings: nothing changes.";
constexpr char kNoRetrieve[] =
    "No retrieve from this unit in this session: every setting will be sent.";
constexpr char kFactoryUnknown[] =
    "No retrieve from this unit in this session: what it holds, and so what it will lose, is "
    "not known.";
constexpr char kWillLose[] = "The unit will lose:";
constexpr char kLosesNothing[] =
    "The unit will lose nothing that a cleared configuration does not hold.";
constexpr char kOwnHeading[] = "Your edits:";
constexpr char kOthersHeading[] = "Other differences from what the unit holds:";
constexpr char kSeeDetails[] = "Every change is listed under \"Show Details...\".";
constexpr char kIndent[] = "   ";
constexpr char kNone[] = "(none)";

using Kind = ConfigDifference::Kind;

// --- Values as the pages show them -----------------------------------------------

std::string Real(double d) {
    // With no format given, to_chars writes the shortest text that reads back to the same double:
    // 0.5 gives "0.5" and 100.0 gives "100". 64 bytes hold any such text.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Plain(const std::string& text) {
    // An empty value reads "(none)", so "a -> b" never has a blank side.
    return text.empty() ? kNone : text;
}

std::string OnOff(bool on) {
    return on ? "On" : "Off";
}

// An index outside the names shows as its number: with three names, 5 gives "5" and -1 gives "-1".
template <std::size_t N> std::string Pick(const std::array<const char*, N>& names, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? names[static_cast<std::size_t>(i)]
                                                     : std::to_string(i);
}

// The choice groups of the transmission pages, by the field's path.
std::string Choice(const std::string& path, int i) {
    // Example: "TimedTx.BitRate" gives field "BitRate" and timed true, so index 3 shows "4800
    // bps"; under "RandomTx." the same index shows "400 bps". A path with no dot makes find return
    // npos, and npos + 1 wraps to 0, so the whole path is the field.
    const std::string field = path.substr(path.find('.') + 1);
    const bool timed = path.rfind("TimedTx.", 0) == 0;
    if (field == "BitRate") {
        const std::array<const char*, 4> rates = {"100 bps", "300 bps", "1200 bps",
                                                  timed ? "4800 bps" : "400 bps"};
        return Pick(rates, i);
    }
    if (field == "Interleaver") {
        return Pick(std::array<const char*, 3>{"None", "Short", "Long"}, i);
    }
    if (field == "Preamble") {
        return Pick(std::array<const char*, 2>{"Short", "Long"}, i);
    }
    if (field == "DataFormat") {
        return Pick(std::array<const char*, 3>{"ASCII", "Pseudo", "Binary"}, i);
    }
    if (field == "DataSource") {
        return Pick(std::array<const char*, 2>{"RS-232", "Sensor"}, i);
    }
    if (field == "DataOrder") {
        return Pick(std::array<const char*, 2>{"Newest", "Oldest"}, i);
    }
    return std::to_string(i);
}

// A setting's name where the page's caption says more than the field's.
std::string Caption(const std::string& path) {
    // Paths not listed here take SettingCaption's name.
    static const std::map<std::string, std::string> kCaptions = {
        {"PlatformIdGoes", "GOES Platform ID"},
        {"PlatformIdArgos", "ARGOS Platform ID"},
        {"RandomEnabled", "Enable Random Transmissions"},
        {"SDI12Present", "SDI-12 Sensors In Use"},
        {"InternalPresent", "Internal Sensors In Use"},
        {"SensorCountSDI12", "SDI-12 Sensor Count"},
        {"SensorCountInternal", "Internal Sensor Count"},
        {"General.PlatformIdString", "Platform ID String"},
        {"General.PowerUpEnable", "Enable TAVIN for Transmission On Power Up"},
        {"General.PseudoBinaryHeader1", "Pseudo-Binary Header Character 1"},
        {"General.PseudoBinaryHeader2", "Pseudo-Binary Header Character 2"},
        {"General.SlashForNull", "Replace Null with Slash"},
        {"General.LoggerMode", "Enable TAVIN In Logger Mode"},
        {"General.GpsTimeSync", "GPS Time Sync"},
        {"General.GpsTcxoCal", "GPS TCXO Calibration"},
        {"General.GpsOcxoCal", "GPS OCXO Calibration"},
        {"General.GpsSyncTimeout", "GPS Sync Timeout"},
        {"TimedEnabled", "Enable Self Timed Transmissions"},
        {"RandomTx.RepeatCount", "Random Repeat Cnt"},
        {"RandomTx.ArgosEnabled", "Enable ARGOS / SCD"},
        {"RandomTx.ScdEnabled", "SCD"},
        {"TimedTx.Interval", "Timed Tx Interval"},
        {"TimedTx.FirstTx", "Timed First Transmission"},
        {"TimedTx.WindowLength", "Timed Window"},
        {"TimedTx.OpFlags", "Timed Operation Flags"},
        {"RandomTx.Percent", "Random Randomness"},
        {"RandomTx.OpFlags", "Random Operation Flags"},
        {"RandomTx.ArgosTxPower", "ARGOS Tx Power"},
        {"RandomTx.ArgosDataPack", "ARGOS/SCD Data Pack"},
    };
    const auto it = kCaptions.find(path);
    return it != kCaptions.end() ? it->second : SettingCaption(path);
}

// Every setting of a configuration as the pages show it, by its path. The
// texts are the model's own single-byte ones, as the box shows them.
class SettingShower {
public:
    SettingShower(std::map<std::string, std::string>& out, std::string prefix)
        : out_(out), prefix_(std::move(prefix)) {}

    void operator()(const char* key, bool& b) { Add(key, OnOff(b)); }
    void operator()(const char* key, std::int32_t& i) {
        // Only the tipping bucket's Multiplier is shown by name; every other integer is shown as
        // its number.
        Add(key, prefix_ == "TippingBucket." && std::string(key) == "Multiplier"
                     ? Pick(kBucketMultiplierTexts, i)
                     : std::to_string(i));
    }
    // Every byte-sized field goes through Choice by its full path; one Choice does not know shows
    // its number.
    void operator()(const char* key, std::uint8_t& i) { Add(key, Choice(prefix_ + key, i)); }
    void operator()(const char* key, double& d) { Add(key, Real(d)); }
    void operator()(const char* key, std::string& s) {
        Add(key, std::string(key) == "PlatformIdString" ? Quoted(s) : Plain(s));
    }
    // A NUL character counts as unset and shows "(none)".
    void operator()(const char* key, char& c) {
        Add(key, c == '\0' ? std::string(kNone) : Quoted(std::string(1, c)));
    }
    void operator()(const char* key, OpFlagSet& flags) {
        // Only the "TimedTx." prefix takes the timed flag names; every other prefix takes the
        // random ones. Set flags are joined with ", " in flag order.
        const auto& names = prefix_ == "TimedTx." ? kTimedOpFlagNames : kRandomOpFlagNames;
        std::string text;
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if (flags[i]) {
                text += (text.empty() ? "" : ", ") + std::string(names[i]);
            }
        }
        Add(key, Plain(text));
    }
    void operator()(const char* key, std::array<std::uint8_t, kArgosDataPackSize>& pack) {
        // The pack ends at its first empty entry.
        std::string text;
        for (std::uint8_t w : pack) {
            if (w == 0) {
                break;
            }
            text += (text.empty() ? "" : ", ") + std::to_string(int(w));
        }
        Add(key, Plain(text));
    }
    // The equations are compared line by line in EquationPreview, and the tables row by row from
    // RowContents, so both are skipped here.
    void operator()(const char*, std::vector<std::string>&) {} // the equations, one by one
    // A nested record writes under "Parent.Key.", giving paths such as "TimedTx.Interval", the
    // form the Caption map uses.
    template <typename R, typename F> void Record(const char* key, R& r, F visit) {
        SettingShower sub(out_, prefix_ + key + ".");
        visit(r, sub);
    }
    template <typename R, std::size_t N> void Table(const char*, std::array<R, N>&) {}

private:
    void Add(const char* key, std::string value) { out_[prefix_ + key] = std::move(value); }

    std::map<std::string, std::string>& out_;
    std::string prefix_;
};

std::map<std::string, std::string> ShownSettings(const XmtrConfig& cfg) {
    // The visitors take non-const references, so they walk a copy and the caller's configuration
    // is left as it was.
    XmtrConfig copy = cfg; // the visitors take the fields by reference
    std::map<std::string, std::string> out;
    SettingShower shower(out, std::string());
    VisitTop(copy, shower);
    return out;
}

// --- Rows as the grids show them ----------------------------------------------

struct ShownField {
    std::string caption;
    std::string value;
};
using ShownRow = std::vector<ShownField>;

// A row naming no sensor, shown by any kind but 'S' or 'I', shows "(none)".
std::string SensorShown(const XmtrConfig& cfg, char kind, int index) {
    if (kind != 'S' && kind != 'I') {
        return kNone;
    }
    return SensorName(kind, index, SensorListLabel(cfg, kind, index));
}

std::string TrigShown(std::uint8_t trig) {
    // Only the low two bits select the name.
    return texts::kTrigNames[trig & 3];
}

std::string TriggerTypeShown(char type) {
    static const std::map<char, const char*> kNames = {
        {'A', "Accum"},    {'D', "Delta"}, {'F', "Fall"}, {'H', "High"},
        {'I', "Interval"}, {'L', "Low"},   {'R', "Rise"},
    };
    const auto it = kNames.find(type);
    // A trigger type not listed shows "None".
    return it != kNames.end() ? it->second : "None";
}

// Example: min and avg bits set give "Min Avg"; no bits give "(none)".
std::string StatsShown(std::uint8_t flags) {
    std::string text;
    const std::pair<std::uint8_t, const char*> kStats[] = {
        {kStatMin, "Min"}, {kStatMax, "Max"}, {kStatAvg, "Avg"}};
    for (const auto& [bit, name] : kStats) {
        if (flags & bit) {
            text += (text.empty() ? "" : " ") + std::string(name);
        }
    }
    return Plain(text);
}

// Each table gives its fields in a fixed order, so two rows of the same table can be compared
// field by field by position, as Fields and Changed do. An unknown table gives an empty row.
ShownRow ShowRow(const XmtrConfig& cfg, const std::string& table, int i) {
    const auto at = static_cast<std::size_t>(i);
    if (table == "SDI12") {
        const TSDI12Row& r = cfg.SDI12[at];
        // A concurrent measurement shows with a trailing "C".
        return {{"Label", Quoted(r.Label)},
                {"Append", OnOff(r.Append)},
                {"Address", Plain(r.Address)},
                {"Measurement", r.Measurement + (r.Concurrent ? "C" : "")},
                {"Value", std::to_string(r.Value)},
                {"Interval", r.Interval},
                {"Offset", r.Offset},
                {"Delta", OnOff(r.Delta)},
                {"Log Rate", std::to_string(r.LogRate)},
                {"Trig", TrigShown(r.Trig)}};
    }
    if (table == "Internal") {
        const TInternSensor& r = cfg.Internal[at];
        return {{"Label", Quoted(r.Label)},
                {"Type", InternTypeName(r.Type)},
                {"Interval", r.Interval},
                {"Offset", r.Offset},
                {"Time Format", Plain(r.TimeFormat)},
                {"Log Rate", std::to_string(r.LogRate)},
                {"Delta", OnOff(r.Delta)},
                {"Trig", TrigShown(r.Trig)}};
    }
    if (table == "TimedData" || table == "RandomData") {
        const TDataFormatRow& r = table == "TimedData" ? cfg.TimedData[at] : cfg.RandomData[at];
        std::string type = "None";
        // 'H' names a header field by its index, 'T' is text, 'S' or 'I' a sensor; any other
        // source shows "None".
        if (r.SourceType == 'H') {
            type = Pick(kHeaderFieldNames, r.SourceIndex);
        } else if (r.SourceType == 'T') {
            type = "Text";
        } else if (r.SourceType == 'S' || r.SourceType == 'I') {
            type = SensorShown(cfg, r.SourceType, r.SourceIndex);
        }
        return {{"Type", type},
                {"Value Count", std::to_string(int(r.ValueCount))},
                {"Statistics", StatsShown(r.StatFlags)},
                {"Field Width", std::to_string(r.FieldWidth)},
                {"Flags", Plain(r.Flags)},
                {"Slope", Real(r.Slope)},
                {"Offset", Real(r.Offset)},
                {"Text", Quoted(r.Text)}};
    }
    if (table == "MinMaxAvg") {
        const TSensorMMA& r = cfg.MinMaxAvg[at];
        return {{"Sensor", SensorShown(cfg, r.SourceType, r.SourceIndex)},
                {"Interval", r.Interval},
                {"Offset", r.Offset},
                {"Min", OnOff(r.Min)},
                {"Max", OnOff(r.Max)},
                {"Avg", OnOff(r.Avg)},
                {"Vec", OnOff(r.Vec)}};
    }
    if (table == "RandomTriggers") {
        const TRandomTrigger& r = cfg.RandomTriggers[at];
        return {{"Type", TriggerTypeShown(r.TriggerType)},
                {"Sensor", SensorShown(cfg, r.SensorType, r.SensorIndex)},
                {"Limit", Real(r.Limit)}};
    }
    return {};
}

// A row as the technician knows it: a sensor by its label and row, any other
// row by its table and row.
std::string RowName(const XmtrConfig& cfg, const std::string& table, int i) {
    // Example: "<label>, SDI-12 row 2" for a sensor row and "Random Trigger row 0" for a trigger;
    // a table not in the map is named as it stands.
    const std::string n = std::to_string(i);
    if (table == "SDI12") {
        return SensorListLabel(cfg, 'S', i) + ", SDI-12 row " + n;
    }
    if (table == "Internal") {
        return SensorListLabel(cfg, 'I', i) + ", Internal row " + n;
    }
    static const std::map<std::string, std::string> kTables = {
        {"TimedData", "Timed Data Buffer"},
        {"RandomData", "Random Data Buffer"},
        {"MinMaxAvg", "Min Max Avg"},
        {"RandomTriggers", "Random Trigger"},
    };
    const auto it = kTables.find(table);
    return (it != kTables.end() ? it->second : table) + " row " + n;
}

// --- Rows matched by content ------------------------------------------------------

struct TableRow {
    int index = 0;
    std::string content; // the row's compared values
};

// The compared values of every row, by table and row. A row that names a
// sensor holds the sensor's own values in place of its row number, so that
// it stays the same row when the sensor moves up or down its table.
std::map<std::string, std::map<int, std::string>> RowContents(const XmtrConfig& cfg) {
    // Every value is followed by the unit-separator character, so neighbouring values cannot run
    // together ("1","23" and "12","3" differ). The sensor tables are built first so the other
    // tables can copy their contents.
    std::map<std::string, std::map<int, std::string>> rows;
    const std::vector<ConfigField> fields = ConfigFields(cfg);
    for (const ConfigField& f : fields) {
        // Whether an SDI-12 row may be edited is the editor's, not the unit's.
        if (f.table.empty() || (f.table == "SDI12" && f.name == "Enabled")) {
            continue;
        }
        if (f.table == "SDI12" || f.table == "Internal") {
            rows[f.table][f.row] += f.value + "\x1f";
        }
    }
    const auto sensor = [&](char kind, int index) {
        // 'S' looks in the SDI-12 rows and any other kind in the internal rows; a missing row
        // leaves the braces empty, such as "S{}".
        const auto& table = rows[kind == 'S' ? "SDI12" : "Internal"];
        const auto it = table.find(index);
        return std::string(1, kind) + "{" + (it != table.end() ? it->second : "") + "}";
    };
    std::map<std::pair<std::string, int>, char> kinds;
    for (const ConfigField& f : fields) {
        if (f.table.empty() || f.table == "SDI12" || f.table == "Internal") {
            continue;
        }
        std::string& row = rows[f.table][f.row];
        if (f.name == "SourceType" || f.name == "SensorType") {
            // A value of exactly three characters gives its middle one as the kind; any other
            // length gives none.
            kinds[{f.table, f.row}] = f.value.size() == 3 ? f.value[1] : '\0';
        }
        // The type field has to come before the index field in ConfigFields' order; otherwise the
        // kind is still '\0' and the plain index number is kept.
        if (f.name == "SourceIndex" || f.name == "SensorIndex") {
            const char kind = kinds[{f.table, f.row}];
            if (kind == 'S' || kind == 'I') {
                // Example: a data buffer row pointing at SDI-12 row 4 holds "S{...}" with row 4's
                // values, so if that sensor sits in row 5 on the other side, the two rows still
                // compare equal.
                row += sensor(kind, std::stoi(f.value)) + "\x1f";
                continue;
            }
        }
        row += f.value + "\x1f";
    }
    return rows;
}

// The rows in use: those that differ from a cleared model's.
std::vector<TableRow> UsedRows(const std::map<int, std::string>& rows,
                               const std::map<int, std::string>& cleared) {
    // A row equal to the cleared model's row at the same index is left out, so it is never listed;
    // a row the cleared model lacks always counts as used.
    std::vector<TableRow> used;
    for (const auto& [i, content] : rows) {
        const auto c = cleared.find(i);
        if (c == cleared.end() || c->second != content) {
            used.push_back({i, content});
        }
    }
    return used;
}

// The pairs (old, new) of rows that stay as they are: the longest common
// subsequence by content.
std::vector<std::pair<std::size_t, std::size_t>> Unchanged(const std::vector<TableRow>& a,
                                                           const std::vector<TableRow>& b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // len[i][j] is the common length of a[i..] and b[j..], filled from the ends backwards; the
    // walk forward then pairs equal rows and otherwise drops from the side that keeps the longer
    // remainder, dropping from a on a tie. Example: contents a = X Y Z and b = X Z give pairs
    // (0,0) and (2,1), and Y is left for a gap. The table takes (n+1)(m+1) ints.
    std::vector<std::vector<int>> len(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            len[i][j] = a[i].content == b[j].content ? len[i + 1][j + 1] + 1
                                                     : std::max(len[i + 1][j], len[i][j + 1]);
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        if (a[i].content == b[j].content) {
            out.emplace_back(i++, j++);
        } else if (len[i + 1][j] >= len[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return out;
}

class RowPreview {
public:
    RowPreview(const XmtrConfig& from, const XmtrConfig& to, const XmtrConfig& cleared,
               std::string table, std::vector<PreviewChange>& out)
        : from_(from), to_(to), cleared_(cleared), table_(std::move(table)), out_(out),
          page_(PageOfPath(table_)) {}

    // Rows between two unchanged ones: a sensor keeps its label across an
    // edit of its other fields, so rows of the same label pair first, then
    // the others in order; what is left was added or removed.
    void Gap(const std::vector<TableRow>& a, const std::vector<TableRow>& b) {
        // Example: old row 3 and new row 4, both labelled "Temp", pair by label and are reported
        // as "..., row 3 -> 4, changed".
        std::vector<bool> usedA(a.size()), usedB(b.size());
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        if (table_ == "SDI12" || table_ == "Internal") {
            for (std::size_t i = 0; i < a.size(); ++i) {
                for (std::size_t j = 0; j < b.size(); ++j) {
                    // Empty labels never pair by label, and only the two sensor tables pair by
                    // label at all; everything else goes to the pass by order.
                    if (!usedB[j] && !Label(from_, a[i].index).empty() &&
                        Label(from_, a[i].index) == Label(to_, b[j].index)) {
                        usedA[i] = usedB[j] = true;
                        pairs.emplace_back(i, j);
                        break;
                    }
                }
            }
        }
        // Leftover rows on both sides are paired one to one in order: with three old rows left and
        // one new, one pair is changed and two old rows are removed.
        for (std::size_t i = 0, j = 0; i < a.size() && j < b.size(); ++i, ++j) {
            while (i < a.size() && usedA[i]) {
                ++i;
            }
            while (j < b.size() && usedB[j]) {
                ++j;
            }
            if (i < a.size() && j < b.size()) {
                usedA[i] = usedB[j] = true;
                pairs.emplace_back(i, j);
            }
        }
        // Changed rows are reported in the new table's row order.
        std::sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
            return b[x.second].index < b[y.second].index;
        });
        // Within a gap, removals come first, then changes, then additions.
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!usedA[i]) {
                Removed(a[i]);
            }
        }
        for (const auto& [i, j] : pairs) {
            Changed(a[i], b[j]);
        }
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (!usedB[j]) {
                Added(b[j]);
            }
        }
    }

private:
    std::string Label(const XmtrConfig& cfg, int i) const {
        const auto at = static_cast<std::size_t>(i);
        return table_ == "SDI12" ? cfg.SDI12[at].Label : cfg.Internal[at].Label;
    }

    // The fields a row shows beyond a cleared row's.
    std::string Fields(const XmtrConfig& cfg, int i) const {
        // Only values that differ from a cleared row at the same index are listed, so an added row
        // names just what was set in it.
        const ShownRow row = ShowRow(cfg, table_, i);
        const ShownRow blank = ShowRow(cleared_, table_, i);
        std::string text;
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (k >= blank.size() || row[k].value != blank[k].value) {
                text += (text.empty() ? "" : ", ") + row[k].caption + " " + row[k].value;
            }
        }
        return text;
    }

    void Add(Kind kind, const std::string& key, std::string text) {
        PreviewChange c;
        c.page = page_;
        c.row = true;
        c.kind = kind;
        // Keys are "table|-old content" for a removal and "table|+new content" for an addition or
        // a change. The same resulting row therefore gets the same key whether it is compared with
        // the unit or with the start, which is what MarkOwn matches on.
        c.key = table_ + "|" + key;
        c.text = std::move(text);
        out_.push_back(std::move(c));
    }

    void Removed(const TableRow& r) {
        const std::string fields = Fields(from_, r.index);
        Add(Kind::Removed, "-" + r.content,
            RowName(from_, table_, r.index) + ", removed" + (fields.empty() ? "" : ": " + fields));
    }

    void Added(const TableRow& r) {
        const std::string fields = Fields(to_, r.index);
        Add(Kind::Added, "+" + r.content,
            RowName(to_, table_, r.index) + ", added" + (fields.empty() ? "" : ": " + fields));
    }

    void Changed(const TableRow& a, const TableRow& b) {
        const ShownRow x = ShowRow(from_, table_, a.index);
        const ShownRow y = ShowRow(to_, table_, b.index);
        std::string fields;
        // Fields are compared by position, and captions come from the old row.
        for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) {
            if (x[k].value != y[k].value) {
                fields += (fields.empty() ? "" : ", ") + x[k].caption + " " + x[k].value + " -> " +
                          y[k].value;
            }
        }
        std::string name = RowName(from_, table_, a.index);
        // A row that moved gets its new number after an arrow, such as "..., SDI-12 row 3 -> 4".
        if (a.index != b.index) {
            name += " -> " + std::to_string(b.index);
        }
        Add(Kind::Changed, "+" + b.content,
            name + ", changed" + (fields.empty() ? "" : ": " + fields));
    }

    const XmtrConfig& from_;
    const XmtrConfig& to_;
    const XmtrConfig& cleared_;
    std::string table_;
    std::vector<PreviewChange>& out_;
    std::string page_;
};

using Contents = std::map<std::string, std::map<int, std::string>>;

void TablePreview(const XmtrConfig& from, const XmtrConfig& to, const XmtrConfig& cleared,
                  const Contents& rowsFrom, const Contents& rowsTo, const Contents& rowsCleared,
                  const std::string& table, std::vector<PreviewChange>& out) {
    const auto of = [&](const auto& rows) {
        const auto it = rows.find(table);
        // A table missing on one side gives an empty map, so every used row on the other side is
        // added or removed.
        return it != rows.end() ? it->second : std::map<int, std::string>{};
    };
    const std::map<int, std::string> blank = of(rowsCleared);
    const std::vector<TableRow> a = UsedRows(of(rowsFrom), blank);
    const std::vector<TableRow> b = UsedRows(of(rowsTo), blank);
    RowPreview preview(from, to, cleared, table, out);
    std::size_t i = 0;
    std::size_t j = 0;
    // The unchanged pairs split the used rows into gaps, and the sentinel pair (a.size(),
    // b.size()) makes the last gap run to the end. Example: anchors (0,0) and (2,1) with four old
    // and three new rows give gaps a[0,0)/b[0,0), a[1,2)/b[1,1) and a[3,4)/b[2,3).
    auto anchors = Unchanged(a, b);
    anchors.emplace_back(a.size(), b.size());
    for (const auto& [ai, bj] : anchors) {
        preview.Gap(std::vector<TableRow>(a.begin() + long(i), a.begin() + long(ai)),
                    std::vector<TableRow>(b.begin() + long(j), b.begin() + long(bj)));
        i = ai + 1;
        j = bj + 1;
    }
}

void EquationPreview(const XmtrConfig& from, const XmtrConfig& to,
                     std::vector<PreviewChange>& out) {
    // Equations are compared by index, and an index missing on one side counts as empty: going
    // from two to three equations reports index 2 as "(none) -> "...""; the key carries the new
    // text.
    const std::size_t n = std::max(from.Equations.size(), to.Equations.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = i < from.Equations.size() ? from.Equations[i] : std::string();
        const std::string b = i < to.Equations.size() ? to.Equations[i] : std::string();
        if (a == b) {
            continue;
        }
        PreviewChange c;
        c.page = PageOfPath("Equations");
        c.key = "Equations[" + std::to_string(i) + "]|" + b;
        c.text = "Equation " + std::to_string(i) + ": " + (a.empty() ? kNone : Quoted(a)) + " -> " +
                 (b.empty() ? kNone : Quoted(b));
        out.push_back(std::move(c));
    }
}

// --- The box's lines --------------------------------------------------------------

// The pages in the order the window shows them, so that the list reads as
// the technician walks through them.
void InPageOrder(std::vector<std::string>& pages) {
    static const char* const kOrder[] = {
        "Configuration Options", "General Setup",    "Transmission Setup", "Equations",
        "SDI-12 Sensors",        "Internal Sensors", "Sensor Min Max Avg", "Timed Data Buffer",
        "Random Data Buffer",    "Random Triggers",  "ARGOS/SCD Data Pack"};
    // A page not in kOrder ranks after every known page, and the stable sort keeps such pages in
    // the order they were first seen.
    const auto rank = [](const std::string& page) {
        const auto* it = std::find(std::begin(kOrder), std::end(kOrder), page);
        return it - std::begin(kOrder);
    };
    std::stable_sort(pages.begin(), pages.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
}

// Changes under their pages.
void Listed(const std::vector<const PreviewChange*>& changes, std::vector<std::string>& lines) {
    // Pages are taken in the order they first appear and then sorted into window order; changes
    // under a page keep their order.
    std::vector<std::string> pages;
    std::map<std::string, std::vector<const PreviewChange*>> byPage;
    for (const PreviewChange* c : changes) {
        if (byPage.find(c->page) == byPage.end()) {
            pages.push_back(c->page);
        }
        byPage[c->page].push_back(c);
    }
    InPageOrder(pages);
    for (const std::string& page : pages) {
        lines.push_back(page + ":");
        for (const PreviewChange* c : byPage[page]) {
            lines.push_back(kIndent + c->text);
        }
    }
}

// "SDI-12 Sensors: 3 rows removed, 1 changed" for each page.
void Summed(const std::vector<const PreviewChange*>& changes, const std::string& indent,
            std::vector<std::string>& lines) {
    // Example: two added rows, one removed and three settings give "2 rows added, 1 removed, 3
    // settings changed"; a page with only settings starts with them.
    struct Count {
        int added = 0, removed = 0, changed = 0, settings = 0;
    };
    std::vector<std::string> pages;
    std::map<std::string, Count> counts;
    for (const PreviewChange* c : changes) {
        if (counts.find(c->page) == counts.end()) {
            pages.push_back(c->page);
        }
        Count& n = counts[c->page];
        if (!c->row) {
            ++n.settings;
        } else if (c->kind == Kind::Added) {
            ++n.added;
        } else if (c->kind == Kind::Removed) {
            ++n.removed;
        } else {
            ++n.changed;
        }
    }
    InPageOrder(pages);
    for (const std::string& page : pages) {
        const Count& n = counts[page];
        std::string text;
        const auto part = [&](int count, const char* what) {
            if (count == 0) {
                return;
            }
            // The first row count names its unit; the ones after it share it.
            const bool first = text.empty();
            text += (first ? "" : ", ") + std::to_string(count) +
                    (first ? (count == 1 ? " row " : " rows ") : " ") + what;
        };
        part(n.added, "added");
        part(n.removed, "removed");
        part(n.changed, "changed");
        if (n.settings > 0) {
            text += (text.empty() ? "" : ", ") + std::to_string(n.settings) +
                    (n.settings == 1 ? " setting changed" : " settings changed");
        }
        lines.push_back(indent + page + ": " + text);
    }
}

} // namespace

std::vector<PreviewChange> PreviewChanges(const XmtrConfig& from, const XmtrConfig& to,
                                          const std::vector<ConfigDifference>& changes,
                                          const ParseContext& ctx) {
    // Compared as the unit would be left by each side, as the diff was.
    const XmtrConfig a = WireMeaning(from, ctx);
    const XmtrConfig b = WireMeaning(to, ctx);
    // The cleared model is reduced in the same way, so "unused" rows are judged in the same form
    // as the rows they are compared with.
    const XmtrConfig cleared = WireMeaning(ClearedConfig(ctx), ctx);
    const std::map<std::string, std::string> shownA = ShownSettings(a);
    const std::map<std::string, std::string> shownB = ShownSettings(b);
    const auto shown = [](const std::map<std::string, std::string>& m, const std::string& path) {
        const auto it = m.find(path);
        return it != m.end() ? it->second : std::string();
    };
    const Contents rowsA = RowContents(a);
    const Contents rowsB = RowContents(b);
    const Contents rowsCleared = RowContents(cleared);
    std::vector<PreviewChange> out;
    std::set<std::string> tables;
    // All differences in one table yield a single preview of the whole table, however many name
    // it. A setting becomes "caption: before -> after" as the pages show it, and a path missing
    // from the shown map gives an empty side.
    for (const ConfigDifference& d : changes) {
        if (!d.table.empty()) {
            if (tables.insert(d.table).second) {
                TablePreview(a, b, cleared, rowsA, rowsB, rowsCleared, d.table, out);
            }
            continue;
        }
        if (d.path == "Equations") {
            EquationPreview(a, b, out);
            continue;
        }
        PreviewChange c;
        c.page = d.page.empty() ? PageOfPath(d.path) : d.page;
        const std::string newShown = shown(shownB, d.path);
        // The key carries the new shown value, so an edit counts as the user's own only when it
        // leads to the same value.
        c.key = d.path + "|" + newShown;
        c.text = Caption(d.path) + ": " + shown(shownA, d.path) + " -> " + newShown;
        out.push_back(std::move(c));
    }
    return out;
}

// Example: with the unit at 300 and the user's edit to 600, both comparisons give
// "TimedTx.Interval|600", so that change is marked own.
void MarkOwn(std::vector<PreviewChange>& changes, const std::vector<PreviewChange>& own) {
    std::set<std::string> keys;
    for (const PreviewChange& c : own) {
        keys.insert(c.key);
    }
    for (PreviewChange& c : changes) {
        c.own = keys.count(c.key) > 0;
    }
}

PreviewText PreviewLines(const std::vector<PreviewChange>& changes, int maxLines) {
    PreviewText text;
    if (changes.empty()) {
        text.lines = {kNothingChanges};
        return text;
    }
    std::vector<const PreviewChange*> own, others;
    for (const PreviewChange& c : changes) {
        (c.own ? own : others).push_back(&c);
    }
    // Every change, the own ones first; headed apart only when both are there.
    std::vector<std::string> all;
    const bool both = !own.empty() && !others.empty();
    if (both) {
        all.push_back(kOwnHeading);
    }
    Listed(own, all);
    if (both) {
        all.push_back(kOthersHeading);
    }
    Listed(others, all);
    // The limit is never below 3. When the full list fits it is used as it stands and details stay
    // empty.
    const std::size_t limit = static_cast<std::size_t>(std::max(maxLines, 3));
    if (all.size() <= limit) {
        text.lines = std::move(all);
        return text;
    }
    // Too long for the box: as many own edits as fit, the rest summed up by
    // page, and everything in the details.
    for (std::size_t listed = own.size() + 1; listed-- > 0;) {
        const std::vector<const PreviewChange*> shown(own.begin(), own.begin() + long(listed));
        std::vector<const PreviewChange*> rest(own.begin() + long(listed), own.end());
        rest.insert(rest.end(), others.begin(), others.end());
        std::vector<std::string> lines;
        if (!shown.empty()) {
            lines.push_back(kOwnHeading);
            Listed(shown, lines);
            // When every own change is listed, the rest are the others; otherwise some own changes
            // are summed with them under "Also changed:".
            lines.push_back(rest.size() == others.size() ? kOthersHeading : "Also changed:");
        }
        // Under a heading the sums are indented as the changes are.
        Summed(rest, shown.empty() ? "" : kIndent, lines);
        lines.push_back(kSeeDetails);
        if (lines.size() <= limit || listed == 0) {
            text.lines = std::move(lines);
            break;
        }
    }
    text.details = std::move(all);
    return text;
}

PreviewText SendPreview(const XmtrConfig* held, const XmtrConfig& next, const XmtrConfig* start,
                        const ParseContext& ctx, int maxLines) {
    // No unit held as read gives one fixed line and no details.
    if (held == nullptr) {
        return {{kNoRetrieve}, {}};
    }
    // Every comparison below runs on a copy with TxModeChanged cleared; the caller's context keeps
    // its own.
    ParseContext quiet = ctx;
    quiet.TxModeChanged = nullptr;
    std::vector<PreviewChange> changes =
        PreviewChanges(*held, next, SendChanges(*held, next, quiet), quiet);
    // Without a start configuration nothing is marked own, so the list has no headings.
    if (start != nullptr) {
        MarkOwn(changes, PreviewChanges(*start, next, SendChanges(*start, next, quiet), quiet));
    }
    return PreviewLines(changes, maxLines);
}

PreviewText FactoryDefaultsPreview(const XmtrConfig* held, const ParseContext& ctx, int maxLines) {
    if (held == nullptr) {
        return {{kFactoryUnknown}, {}};
    }
    ParseContext quiet = ctx;
    quiet.TxModeChanged = nullptr;
    const XmtrConfig cleared = ClearedConfig(quiet);
    DiffOptions options;
    // Platform IDs are left out of what the restore would lose.
    options.skipPlatformIds = true;
    const std::vector<PreviewChange> changes =
        PreviewChanges(*held, cleared, DiffMeaning(*held, cleared, quiet, options), quiet);
    if (changes.empty()) {
        return {{kLosesNothing}, {}};
    }
    // One line is held back for the "will lose" heading put on top.
    PreviewText text = PreviewLines(changes, maxLines - 1);
    text.lines.insert(text.lines.begin(), kWillLose);
    return text;
}

// Lines are joined with a carriage return and none at the end; no lines give an empty string.
std::string BoxLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += (out.empty() ? "" : "\r") + line;
    }
    return out;
}

} // namespace tavin
