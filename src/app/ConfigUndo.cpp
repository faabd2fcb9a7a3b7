#include "app/ConfigUndo.h"

#include "files/ConfigDiff.h"
#include "support/qt/Latin1.h"

#include <QTimer>
#include <QUndoCommand>

#include <array>
#include <cctype>
#include <map>
#include <set>

namespace tavin {

namespace {

// The editor's bookkeeping of typed fields is no edit of its own.
XmtrConfig Comparable(XmtrConfig cfg) {
    cfg.TimedTx.Modified = false;
    cfg.RandomTx.Modified = false;
    return cfg;
}

// "WindowLength" -> "Window Length".
std::string Spaced(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1]))) {
            out += ' ';
        }
        out += name[i];
    }
    return out;
}

} // namespace

std::string SettingCaption(const std::string& path) {
    const auto dot = path.find('.');
    const std::string top = path.substr(0, dot);
    const std::string field = dot == std::string::npos ? path : path.substr(dot + 1);
    std::string prefix;
    if (top == "TimedTx") {
        prefix = "Timed ";
    } else if (top == "RandomTx") {
        prefix = "Random ";
    } else if (top == "TippingBucket") {
        prefix = "Tipping Bucket ";
    }
    return prefix + Spaced(field);
}

namespace {

class ConfigStep : public QUndoCommand {
public:
    ConfigStep(ConfigUndo& undo, XmtrConfig before, XmtrConfig after, const std::string& name,
               std::optional<MainPage> page)
        : QUndoCommand(Latin1(name)), undo_(undo), before_(std::move(before)),
          after_(std::move(after)), page_(page) {}
    void undo() override { undo_.Restore(before_, page_); }
    void redo() override {
        // Pushed after the edit has happened: the first redo has nothing to do.
        if (done_) {
            undo_.Restore(after_, page_);
        }
        done_ = true;
    }

private:
    ConfigUndo& undo_;
    XmtrConfig before_;
    XmtrConfig after_;
    std::optional<MainPage> page_;
    bool done_ = false;
};

// The page where the field or row at `path` is edited. The platform ids are
// typed on the first page, whatever the reports group them under.
MainPage PageOfField(const std::string& path) {
    const std::string top = path.substr(0, path.find_first_of(".["));
    static const std::map<std::string, MainPage> kPages = {
        {"PlatformIdGoes", MainPage::ConfigOptions},
        {"PlatformIdArgos", MainPage::ConfigOptions},
        {"General", MainPage::GeneralSetup},
        {"Equations", MainPage::Equations},
        {"SDI12", MainPage::SDI12},
        {"SensorCountSDI12", MainPage::SDI12},
        {"SDI12Present", MainPage::SDI12},
        {"Internal", MainPage::InternalSensors},
        {"SensorCountInternal", MainPage::InternalSensors},
        {"InternalPresent", MainPage::InternalSensors},
        {"TippingBucket", MainPage::InternalSensors},
        {"MinMaxAvg", MainPage::MinMaxAvg},
        {"TimedData", MainPage::TimedDataFormat},
        {"RandomData", MainPage::RandomDataFormat},
        {"RandomTriggers", MainPage::RandomTrigger},
    };
    if (path == "RandomTx.ArgosDataPack") {
        return MainPage::ARGOSDataPack;
    }
    const auto it = kPages.find(top);
    return it != kPages.end() ? it->second : MainPage::TxSetup;
}

// Two rows of a sensor table hold the same sensor: free rows are alike
// whatever they carry, and whether a row is open for typing is no part of
// the sensor.
bool SameSensor(TSDI12Row x, TSDI12Row y) {
    if (!x.IsDefined() && !y.IsDefined()) {
        return true;
    }
    x.Enabled = y.Enabled = false;
    return x == y;
}

bool SameSensor(const TInternSensor& x, const TInternSensor& y) {
    return (!x.IsDefined() && !y.IsDefined()) || x == y;
}

std::string ShownLabel(const TSDI12Row& r, int row) {
    return r.Label.empty() ? DefaultSDI12Label(row) : r.Label;
}

std::string ShownLabel(const TInternSensor& r, int row) {
    return r.Label.empty() ? DefaultInternLabel(row) : r.Label;
}

// One sensor fewer in a table is that sensor deleted; one more, with the
// sensors from its row on moved down, is an Insert. Named by the sensor's
// label ("Delete SDI-12 Sensor GUST"); empty when the table changed
// otherwise.
template <typename Row, std::size_t N>
std::string SensorStepName(const std::array<Row, N>& a, const std::array<Row, N>& b,
                           const char* noun) {
    int countA = 0;
    int countB = 0;
    for (std::size_t i = 0; i < N; ++i) {
        countA += a[i].IsDefined() ? 1 : 0;
        countB += b[i].IsDefined() ? 1 : 0;
    }
    if (countA == countB || countA - countB > 1 || countB - countA > 1) {
        return {};
    }
    std::size_t k = 0;
    while (k < N && SameSensor(a[k], b[k])) {
        ++k;
    }
    if (k == N) {
        return {};
    }
    const int row = static_cast<int>(k);
    if (countB < countA) {
        return a[k].IsDefined() ? std::string("Delete ") + noun + " " + ShownLabel(a[k], row)
                                : std::string();
    }
    // A sensor typed into the free row below the others moves none: that is
    // a change of the row.
    bool moved = false;
    for (std::size_t j = k; j < N; ++j) {
        moved = moved || a[j].IsDefined();
    }
    return moved && b[k].IsDefined() ? std::string("Insert ") + noun + " " + ShownLabel(b[k], row)
                                     : std::string();
}

struct StepSummary {
    std::string name;
    std::optional<MainPage> page;
};

StepSummary Summarise(const XmtrConfig& before, const XmtrConfig& after) {
    if (std::string name = SensorStepName(before.SDI12, after.SDI12, "SDI-12 Sensor");
        !name.empty()) {
        return {name, MainPage::SDI12};
    }
    if (std::string name = SensorStepName(before.Internal, after.Internal, "Internal Sensor");
        !name.empty()) {
        return {name, MainPage::InternalSensors};
    }
    const std::vector<ConfigField> a = ConfigFields(before);
    const std::vector<ConfigField> b = ConfigFields(after);
    std::set<std::string> tables;
    std::set<int> rows;
    std::string setting;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i].value == b[i].value || a[i].name == "Modified" || a[i].name == "AdvancedKnown") {
            continue;
        }
        if (a[i].table.empty()) {
            if (setting.empty()) {
                setting = a[i].path;
            }
        } else {
            tables.insert(a[i].table);
            rows.insert(a[i].row);
        }
    }
    if (a.size() != b.size()) {
        tables.insert("Equations"); // the equation list grew or shrank
    }
    if (!setting.empty() && tables.empty()) {
        return {"Change " + SettingCaption(setting), PageOfField(setting)};
    }
    if (tables.empty()) {
        return {"Change Configuration", std::nullopt};
    }
    // The sensor tables lead: the rows that name their sensors follow them.
    std::string table = *tables.begin();
    for (const char* source : {"Internal", "SDI12"}) {
        if (tables.count(source) != 0) {
            table = source;
        }
    }
    const std::string page = PageOfPath(table);
    if (tables.size() == 1 && setting.empty() && rows.size() == 1) {
        return {"Change " + page + " Row " + std::to_string(*rows.begin()), PageOfField(table)};
    }
    return {"Change " + page, PageOfField(table)};
}

} // namespace

std::string EditStepName(const XmtrConfig& before, const XmtrConfig& after) {
    return Summarise(before, after).name;
}

std::optional<MainPage> EditStepPage(const XmtrConfig& before, const XmtrConfig& after) {
    return Summarise(before, after).page;
}

ConfigUndo::ConfigUndo(XmtrConfig& cfg, Hooks hooks, QObject* parent)
    : QObject(parent), cfg_(cfg), hooks_(std::move(hooks)), stack_(this), kept_(Comparable(cfg)) {
    connect(&stack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit UnsavedChanged(!clean); });
}

void ConfigUndo::Restart() {
    stack_.clear();
    kept_ = Comparable(cfg_);
    start_ = kept_;
    stack_.setClean();
    emit UnsavedChanged(false);
}

void ConfigUndo::MarkSaved() {
    Capture();
    stack_.setClean();
}

void ConfigUndo::MarkPartlySaved() {
    Capture();
    stack_.resetClean();
    emit UnsavedChanged(true);
}

void ConfigUndo::Capture() {
    if (restoring_ || (hooks_.Busy && hooks_.Busy())) {
        return;
    }
    XmtrConfig now = Comparable(cfg_);
    if (now == kept_) {
        return;
    }
    const StepSummary step = Summarise(kept_, now);
    XmtrConfig before = std::move(kept_);
    kept_ = now;
    stack_.push(new ConfigStep(*this, std::move(before), std::move(now), step.name, step.page));
}

void ConfigUndo::CaptureSoon() {
    if (captureQueued_) {
        return;
    }
    captureQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        captureQueued_ = false;
        Capture();
    });
}

bool ConfigUndo::Unsaved() {
    Capture();
    return !stack_.isClean();
}

void ConfigUndo::Restore(const XmtrConfig& state, std::optional<MainPage> page) {
    restoring_ = true;
    cfg_ = state;
    if (hooks_.ShowModel) {
        hooks_.ShowModel();
    }
    // The technician sees what was taken back or put again, where it is made.
    if (page && hooks_.ShowPage) {
        hooks_.ShowPage(*page);
    }
    // What the next capture compares with is what is shown now.
    kept_ = Comparable(cfg_);
    restoring_ = false;
}

} // namespace tavin
