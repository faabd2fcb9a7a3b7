#include "app/ConfigUndo.h"

#include "files/ConfigDiff.h"
#include "support/qt/Latin1.h"

#include <QTimer>
#include <QUndoCommand>

#include <cctype>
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
    ConfigStep(ConfigUndo& undo, XmtrConfig before, XmtrConfig after, const std::string& name)
        : QUndoCommand(Latin1(name)), undo_(undo), before_(std::move(before)),
          after_(std::move(after)) {}
    void undo() override { undo_.Restore(before_); }
    void redo() override {
        // Pushed after the edit has happened: the first redo has nothing to do.
        if (done_) {
            undo_.Restore(after_);
        }
        done_ = true;
    }

private:
    ConfigUndo& undo_;
    XmtrConfig before_;
    XmtrConfig after_;
    bool done_ = false;
};

} // namespace

std::string EditStepName(const XmtrConfig& before, const XmtrConfig& after) {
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
        return "Change " + SettingCaption(setting);
    }
    if (tables.size() == 1 && setting.empty()) {
        const std::string page = PageOfPath(*tables.begin());
        if (rows.size() == 1) {
            return "Change " + page + " Row " + std::to_string(*rows.begin());
        }
        return "Change " + page;
    }
    if (!tables.empty()) {
        return "Change " + PageOfPath(*tables.begin());
    }
    return "Change Configuration";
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

void ConfigUndo::Capture() {
    if (restoring_ || (hooks_.Busy && hooks_.Busy())) {
        return;
    }
    if (hooks_.StoreFields) {
        hooks_.StoreFields();
    }
    XmtrConfig now = Comparable(cfg_);
    if (now == kept_) {
        return;
    }
    const std::string name = EditStepName(kept_, now);
    XmtrConfig before = std::move(kept_);
    kept_ = now;
    stack_.push(new ConfigStep(*this, std::move(before), std::move(now), name));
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

void ConfigUndo::Restore(const XmtrConfig& state) {
    restoring_ = true;
    cfg_ = state;
    if (hooks_.ShowModel) {
        hooks_.ShowModel();
    }
    // Showing a state must give the same state back when the fields are
    // stored; what the next capture compares with is what is shown now.
    if (hooks_.StoreFields) {
        hooks_.StoreFields();
    }
    kept_ = Comparable(cfg_);
    restoring_ = false;
}

} // namespace tavin
