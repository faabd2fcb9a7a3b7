#pragma once
// The station history window's rules, without a display: the stations kept
// under a folder, a station's versions with the labels the list shows, the
// differences between any two versions (the diff text the command-line tool
// prints) and the file of a version to load into the editor.

#include "files/StationHistory.h"
#include "protocol/ParseContext.h"

#include <string>
#include <vector>

namespace tavin {

class HistoryBrowser {
public:
    explicit HistoryBrowser(std::string root);

    const std::string& Root() const { return root_; }
    // Reads the stations again; the station chosen stays chosen while it is
    // still there, else the first one is.
    void Reload();

    const std::vector<std::string>& Stations() const { return stations_; }
    // -1 when there is no station.
    int Station() const { return station_; }
    void ChooseStation(int index);
    // "Serial number 1234" for the chosen station, empty when none is known.
    std::string StationDetails() const;

    // The chosen station's versions, newest first, as the list shows them.
    const std::vector<HistoryVersion>& Versions() const { return versions_; }
    // "2025-03-14 09:30:00  retrieved"
    static std::string Label(const HistoryVersion& version);

    // The differences between two versions of the chosen station, the older
    // one as the old side whatever order they are given in: the diff text,
    // a line saying that nothing differs, or why a version could not be read.
    std::string DiffText(int a, int b, const ParseContext& ctx) const;
    // The version below `index` in the list (the one kept before it), or -1.
    int Previous(int index) const;

    // The file of a version, to open as a configuration file; empty for an
    // index out of range.
    std::string PathOf(int index) const;

private:
    bool Valid(int index) const;

    std::string root_;
    std::vector<std::string> stations_;
    int station_ = -1;
    std::vector<HistoryVersion> versions_;
};

} // namespace tavin
