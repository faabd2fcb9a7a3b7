#pragma once
// The site-visit record of the command-line tool: with --visit FILE, each
// command that talks to a transmitter adds what it did to the record kept in
// FILE (a visit done in several runs continues the same record), and the
// record is written after every event.

#include "files/VisitRecord.h"

#include <memory>
#include <string>

namespace tavin {

class CliArgs;
class CliPort;

class CliVisit {
public:
    // The visit of --visit, continued when FILE holds one; null without
    // --visit. error is set when FILE holds something that is not a visit
    // record (it is never overwritten then).
    static std::unique_ptr<CliVisit> Open(const CliArgs& args, std::string& error);

    VisitLog& Log() { return log_; }
    const std::string& File() const { return file_; }

    // The link came up: who is there.
    void Connected(CliPort& p);
    // The unit's whole configuration was read; checked against the
    // station's assignment when one is kept with the history.
    void Read(CliPort& p, const CliArgs& args, const char* how);
    // A send succeeded and cfg is what the unit holds after it.
    void Sent(CliPort& p, const CliArgs& args, const XmtrConfig& cfg);
    void Disconnected(CliPort& p);

private:
    CliVisit(std::string file);
    void CheckAssignment(CliPort& p, const CliArgs& args, const XmtrConfig& cfg);

    std::string file_;
    VisitLog log_;
};

} // namespace tavin
