/*
 * Keeps the list of stations found under a root folder and the chosen station's versions, both
 * read from StationHistory, and answers the history window's questions about them by index. Reload
 * and ChooseStation refill stations_, station_ and versions_. The other methods only read those,
 * so an index given to DiffText, Previous or PathOf refers to the list as it was last chosen,
 * newest first. DiffText loads two versions and describes their differences in the send preview's
 * words.
 */
#include "app/HistoryBrowser.h"

#include "app/SendPreview.h"
#include "app/SendSafety.h"
#include "files/ConfigDiff.h"

#include <algorithm>
#include <utility>

namespace tavin {

namespace {

constexpr char kNoDifference[] = "The two versions put the same settings on the transmitter.";

} // namespace

HistoryBrowser::HistoryBrowser(std::string root) : root_(std::move(root)) {
    Reload();
}

void HistoryBrowser::Reload() {
    // The chosen station is kept by name, because its index can move when the list is read again.
    const std::string chosen = station_ >= 0 ? stations_[static_cast<std::size_t>(station_)] : "";
    stations_ = StationHistory(root_).Stations();
    const auto at = std::find(stations_.begin(), stations_.end(), chosen);
    // When the station is gone, index 0 is chosen; with an empty list ChooseStation turns that
    // into station_ = -1 and no versions.
    ChooseStation(at != stations_.end() ? static_cast<int>(at - stations_.begin()) : 0);
}

void HistoryBrowser::ChooseStation(int index) {
    versions_.clear();
    // Any index out of range, -1 included, clears the choice and leaves versions_ empty.
    if (index < 0 || index >= static_cast<int>(stations_.size())) {
        station_ = -1;
        return;
    }
    station_ = index;
    versions_ = StationHistory(root_).Versions(stations_[static_cast<std::size_t>(index)]);
    // The newest is what the technician looks for first.
    std::reverse(versions_.begin(), versions_.end());
}

std::string HistoryBrowser::StationDetails() const {
    if (station_ < 0) {
        return {};
    }
    const std::vector<std::string> serials =
        StationHistory(root_).SerialNumbers(stations_[static_cast<std::size_t>(station_)]);
    if (serials.empty()) {
        return {};
    }
    std::string text = serials.size() == 1 ? "Serial number " : "Serial numbers ";
    for (std::size_t i = 0; i < serials.size(); ++i) {
        text += (i > 0 ? ", " : "") + serials[i];
    }
    return text;
}

std::string HistoryBrowser::Label(const HistoryVersion& version) {
    const std::string& s = version.stamp; // "YYYYMMDD-HHMMSS"
    std::string when = s;
    // Only a 15-character stamp with '-' at position 8 is reformatted, e.g. 20250314-093000
    // becomes 2025-03-14 09:30:00; any other stamp is shown unchanged.
    if (s.size() == 15 && s[8] == '-') {
        when = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) +
               ":" + s.substr(11, 2) + ":" + s.substr(13, 2);
    }
    return when + (version.kind == HistoryKind::Sent ? "  sent" : "  retrieved");
}

bool HistoryBrowser::Valid(int index) const {
    return index >= 0 && index < static_cast<int>(versions_.size());
}

int HistoryBrowser::Previous(int index) const {
    // Because the list is newest first, index + 1 is the older version; the last index has none
    // and gives -1.
    return Valid(index + 1) ? index + 1 : -1;
}

std::string HistoryBrowser::DiffText(int a, int b, const ParseContext& ctx) const {
    if (!Valid(a) || !Valid(b)) {
        return {};
    }
    // The list is newest first: the larger index is the older version.
    const HistoryVersion& older = versions_[static_cast<std::size_t>(std::max(a, b))];
    const HistoryVersion& newer = versions_[static_cast<std::size_t>(std::min(a, b))];
    std::string error;
    ParseContext quiet = ctx;
    // Loading a version must not change the editor's transmission mode or post messages, so a copy
    // of the context has those callbacks cleared.
    quiet.TxModeChanged = nullptr;
    quiet.PostMessage = nullptr;
    XmtrConfig from, to;
    // The second version is loaded only if the first succeeded; either failure returns its error
    // text instead of a diff.
    if (!StationHistory::LoadConfig(older, quiet, from, &error) ||
        !StationHistory::LoadConfig(newer, quiet, to, &error)) {
        return error;
    }
    const std::vector<ConfigDifference> differences = DiffMeaning(from, to, quiet);
    if (differences.empty()) {
        return kNoDifference;
    }
    // Named as the send's confirmation names them: under the page that
    // edits them, in the page's words, rows matched by what they hold.
    std::string text;
    for (const PreviewChange& change : PreviewChanges(from, to, differences, quiet)) {
        text += change.page + ": " + change.text + "\n";
    }
    return text;
}

std::string HistoryBrowser::PathOf(int index) const {
    return Valid(index) ? versions_[static_cast<std::size_t>(index)].path : std::string();
}

} // namespace tavin
